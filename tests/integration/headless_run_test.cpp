// The huedrop program run headless as a player or a script would: one process per run, a data
// directory of its own, the JSON report read back.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include "engine/json.h"
#include "engine/sqlite_store.h"
#include "game/player_data.h"
#include "game/player_data_json.h"
#include "integration/process_runner.h"
#include "integration/run_report_file.h"
#include "support/temp_directory.h"

namespace {

// Each test gets a fixture, and so a data directory, of its own. The runs within one test share
// that directory, so a later run starts on whatever the earlier ones left in it.
class HeadlessRun : public ::testing::Test {
 protected:
  Engine::Json Run(std::vector<std::string> extra = {}) {
    const std::string report = (dataDir.Path() / "report.json").string();
    std::vector<std::string> arguments{"--headless", "--frames", "60", "--data-dir", dataDir.Path().string(),
                                       "--report",   report};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const ProcessResult result = RunHuedrop(arguments);
    // EXPECT and not ASSERT: ASSERT returns without a value, which a method returning the report
    // cannot do. A failed run is noted here and its report is still read.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return ReadRunReport(report, result);
  }

  TempDirectory dataDir;
};

struct LevelCase {
  std::vector<std::string> arguments;
  int levelID;
  int blocks;
  const char* colouring;
};

TEST_F(HeadlessRun, BuildsTheTowerOfTheLevel) {
  // Block counts follow 25 + 5 * level: level 3 gives 40 and level 1000 gives 5025. The case
  // without arguments comes first, while the directory holds no saved game, so it shows a new
  // game's level 0.
  const LevelCase cases[] = {
      {{}, 0, 25, "Multy"},
      {{"--level", "1"}, 1, 30, "Single"},
      {{"--level", "3"}, 3, 40, "Multy"},
      {{"--level", "1000"}, 1000, 5025, "Multy"},
  };
  for (const LevelCase& level : cases) {
    SCOPED_TRACE(level.blocks);
    const Engine::Json report = Run(level.arguments);
    EXPECT_EQ(report["levelID"], level.levelID);
    EXPECT_EQ(report["frames"], 60);
    EXPECT_EQ(report["blocks"], level.blocks);
    EXPECT_EQ(report["typeColorLayer"], level.colouring);
    const auto runs = report["runs"].get<std::vector<int>>();
    // The run lengths must add up to the whole tower, with no block left out or counted twice.
    EXPECT_EQ(std::accumulate(runs.begin(), runs.end(), 0), level.blocks);
    const float startY = report["startY"].get<float>();
    // Each block takes 0.35 of height, so the finish under 25 blocks lies 8.75 below the start.
    EXPECT_FLOAT_EQ(report["finishY"].get<float>(), startY - 0.35f * static_cast<float>(level.blocks));
    EXPECT_FLOAT_EQ(report["playerY"].get<float>(), startY + 2.0f);
    EXPECT_EQ(report["errors"], 0);
  }
}

TEST_F(HeadlessRun, EveryRunButTheLastOfASmallTowerHasThreeToSixBlocks) {
  for (int seed = 1; seed <= 12; ++seed) {
    const auto runs = Run({"--seed", std::to_string(seed)})["runs"].get<std::vector<int>>();
    ASSERT_FALSE(runs.empty());
    // The last run is left out, as it may be shorter than three. Adding to i avoids size() - 1,
    // which would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
      EXPECT_GE(runs[i], 3);
      EXPECT_LE(runs[i], 6);
    }
  }
}

TEST_F(HeadlessRun, TheSameSeedBuildsTheSameTower) {
  const Engine::Json first = Run({"--seed", "42"});
  const Engine::Json second = Run({"--seed", "42"});
  EXPECT_EQ(first["runs"], second["runs"]);
}

TEST_F(HeadlessRun, KeepsWhatAnotherProcessSaved) {
  PlayerData saved;
  saved.money = 321;
  saved.playerUpgradeData.assign(3, PlayerUpgradeData{});
  saved.playerUpgradeData[1].Upgrade();
  {
    // The inner block ends the store's life before the program opens the same file.
    Engine::SqliteStore store(dataDir.Path() / "huedrop.db");
    store.SetInt("LevelID", 4);
    store.SetString("PlayerData", PlayerDataToJson(saved));
  }
  // The second run reads what the first left behind, so a value changed on the way out would show
  // in its report.
  for (int run = 0; run < 2; ++run) {
    const Engine::Json report = Run();
    EXPECT_EQ(report["levelID"], 4);
    // Level 4 gives 25 + 5 * 4 = 45 blocks, so the saved level was used to build the tower.
    EXPECT_EQ(report["blocks"], 45);
    EXPECT_EQ(report["money"], 321);
  }
  Engine::SqliteStore store(dataDir.Path() / "huedrop.db");
  EXPECT_EQ(store.GetInt("LevelID"), 4);
  // Compared as text, so even a record written again with the same values must come out identical.
  EXPECT_EQ(store.GetString("PlayerData"), PlayerDataToJson(saved));
}

TEST_F(HeadlessRun, AnUnreadableRecordIsKeptAndTheGameStillRuns) {
  {
    Engine::SqliteStore store(dataDir.Path() / "huedrop.db");
    // Unreadable twice over: the closing brace is missing and money is a text.
    store.SetString("PlayerData", "{\"money\":\"lots\"");
  }
  const Engine::Json report = Run();
  EXPECT_EQ(report["errors"], 1);
  // With the record refused, the game plays as a new one: level 0 with its 25 blocks, and no
  // money.
  EXPECT_EQ(report["blocks"], 25);
  EXPECT_EQ(report["money"], 0);
  Engine::SqliteStore store(dataDir.Path() / "huedrop.db");
  EXPECT_EQ(store.GetString("PlayerData.unreadable"), "{\"money\":\"lots\"");
  std::ifstream log(dataDir.Path() / "huedrop.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"PlayerData\" cannot be read"), std::string::npos);
}

TEST_F(HeadlessRun, AFileThatIsNotADatabaseDoesNotStopTheGame) {
  {
    std::ofstream notADatabase(dataDir.Path() / "huedrop.db");
    // The stream closes at the end of this block, which flushes the text to the file before the
    // run starts.
    notADatabase << "this is not an SQLite file, just some text that happens to be here";
  }
  const Engine::Json report = Run();
  EXPECT_EQ(report["errors"], 1);
  EXPECT_EQ(report["blocks"], 25);
}

TEST(CommandLine, HelpVersionAndBadArguments) {
  const ProcessResult help = RunHuedrop({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  const ProcessResult version = RunHuedrop({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.output.find("huedrop"), std::string::npos);
  // Any failing exit code will do here; BadInput checks the exact codes and messages of similar
  // arguments.
  EXPECT_NE(RunHuedrop({"--frames", "many"}).exitCode, 0);
  EXPECT_NE(RunHuedrop({"--level", "-2"}).exitCode, 0);
  EXPECT_NE(RunHuedrop({"--no-such-option"}).exitCode, 0);
}

}  // namespace
