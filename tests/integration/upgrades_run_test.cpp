// Upgrades in a whole autoplayed run: a saved game with one SPEED, one COINS and one BOOST
// purchase plays the same level, on the same seed, faster, for more coins and with a faster
// boost gauge than a saved game without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/json.h"
#include "engine/sqlite_store.h"
#include "game/player_data_json.h"
#include "integration/process_runner.h"
#include "integration/run_report_file.h"
#include "scene/starting_record.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// One purchase of a track makes it 2 % stronger.
constexpr float kOnePurchase = 1.02f;

// The report of an autoplayed win of level 1 (level 0 shows no boost gauge) from a saved record
// with no coins, its tracks bought `purchases` times each.
Engine::Json PlayLevelOne(int purchases) {
  const TempDirectory dataDir;
  {
    std::shared_ptr<PlayerData> record = StartingPlayerRecord();
    for (PlayerUpgradeData& track : record->playerUpgradeData) {
      for (int i = 0; i < purchases; ++i) track.Upgrade();
    }
    Engine::SqliteStore store(dataDir.Path() / "huedrop.db");
    store.SetInt("LevelID", 1);
    store.SetString("PlayerData", PlayerDataToJson(*record));
  }
  const fs::path report = dataDir.Path() / "report.json";
  const ProcessResult run = RunHuedrop({"--headless", "--seed", "5", "--data-dir", dataDir.Path().string(),
                                        "--autoplay", "--levels", "1", "--report", report.string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return ReadRunReport(report, run);
}

TEST(UpgradesRun, OnePurchaseOfEachTrackDescendsFasterEarnsMoreAndFillsTheGaugeFaster) {
  const Engine::Json plain = PlayLevelOne(0);
  const Engine::Json upgraded = PlayLevelOne(1);
  for (const Engine::Json* report : {&plain, &upgraded}) {
    ASSERT_EQ(report->value("state", ""), "won") << report->dump();
    ASSERT_EQ(report->value("wins", 0), 1);
  }

  EXPECT_GT(plain["fastestDescent"].get<float>(), 0.0f);
  EXPECT_FLOAT_EQ(upgraded["fastestDescent"].get<float>(), plain["fastestDescent"].get<float>() * kOnePurchase);
  EXPECT_EQ(plain["coinsOnLevel"], 500);
  EXPECT_EQ(upgraded["coinsOnLevel"], 510);
  // The win left showing at the end is credited as its claim would.
  EXPECT_EQ(plain["money"], 500);
  EXPECT_EQ(upgraded["money"], 510);
  EXPECT_NEAR(upgraded["largestBoostRise"].get<float>(), plain["largestBoostRise"].get<float>() * kOnePurchase, 1e-6f);
  EXPECT_GT(plain["largestBoostRise"].get<float>(), 0.0f);
}

}  // namespace
