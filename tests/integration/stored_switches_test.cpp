// The settings' switches as a player who turned them off meets the game at its next start: whole
// autoplayed runs on a saved game whose switches are stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/json.h"
#include "engine/sqlite_store.h"
#include "integration/process_runner.h"
#include "integration/run_report_file.h"
#include "support/temp_directory.h"

namespace {

int Total(const Engine::Json& counts) {
  int total = 0;
  for (const auto& [name, count] : counts.items()) total += count.get<int>();
  return total;
}

TEST(StoredSwitches, VibrationOffStopsEveryPulseOfAWholeRunAndOnLeavesThemAll) {
  struct Case {
    const char* what;
    std::optional<int> vibro;
    bool pulses;
  };
  const Case cases[] = {{"vibration off", 0, false}, {"vibration on", 1, true}, {"never switched", std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDirectory dataDir;
    if (c.vibro) Engine::SqliteStore(dataDir.Path() / "huedrop.db").SetInt("Vibro", *c.vibro);
    const std::filesystem::path report = dataDir.Path() / "report.json";
    const ProcessResult run = RunHuedrop({"--headless", "--seed", "5", "--data-dir", dataDir.Path().string(),
                                          "--autoplay", "--levels", "3", "--report", report.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Engine::Json result = ReadRunReport(report, run);
    // Three levels played through their windows: blocks broken, coins counted, results shown.
    ASSERT_EQ(result.value("wins", 0) + result.value("losses", 0), 3) << result.dump();
    ASSERT_GT(result.value("destroyedBlocks", 0), 0) << result.dump();
    const Engine::Json haptics = result.value("haptics", Engine::Json::object());
    if (c.pulses) {
      // The block breaks, the coins and the result windows each pulse.
      EXPECT_GT(haptics.value("HeavyImpact", 0), 0) << haptics.dump();
      EXPECT_GT(haptics.value("LightImpact", 0), 0) << haptics.dump();
      EXPECT_GT(haptics.value("Success", 0), 0) << haptics.dump();
    } else {
      EXPECT_EQ(Total(haptics), 0) << haptics.dump();
    }
    EXPECT_EQ(Engine::SqliteStore(dataDir.Path() / "huedrop.db").GetInt("Vibro", -1), c.vibro.value_or(1));
  }
}

}  // namespace
