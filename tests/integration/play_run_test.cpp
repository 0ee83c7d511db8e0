// Whole runs of the huedrop program: the autoplayer through many levels, and scripted touches.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "engine/sqlite_store.h"
#include "integration/process_runner.h"
#include "integration/run_report_file.h"
#include "support/temp_directory.h"

namespace {

class PlayRun : public ::testing::Test {
 protected:
  // Runs the program headless with a data directory of its own and gives its report.
  Engine::Json Run(std::vector<std::string> extra, const std::string& runName) {
    const std::filesystem::path dataDir = directory.Path() / runName;
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path report = dataDir / "report.json";
    std::vector<std::string> arguments{"--headless", "--data-dir", dataDir.string(), "--report", report.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const ProcessResult result = RunHuedrop(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return ReadRunReport(report, result);
  }

  std::filesystem::path WriteScript(const std::string& name, const std::string& text) {
    const std::filesystem::path path = directory.Path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  TempDirectory directory;
};

TEST_F(PlayRun, TheAutoplayerPlaysThirtyLevelsThroughTheScreensAndWinsMostOfThem) {
  constexpr int kLevels = 30;
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const std::string name = "autoplay-" + std::to_string(seed);
    const Engine::Json report =
        Run({"--autoplay", "--levels", std::to_string(kLevels), "--seed", std::to_string(seed)}, name);
    ASSERT_TRUE(report.contains("wins"));
    const int wins = report["wins"];
    const int losses = report["losses"];
    EXPECT_EQ(wins + losses, kLevels);
    EXPECT_GE(wins, 24);
    // Each win pays 500 when its window shows; a loss pays the coins picked up on the way, 10
    // each, at most 8 a tower. The autoplayer buys no upgrades.
    const int money = report["money"];
    EXPECT_GE(money, 500 * wins);
    EXPECT_LE(money, 500 * wins + 80 * losses);
    EXPECT_EQ((money - 500 * wins) % 10, 0);
    // Every tower has at least three coins down its face, and a won level passed them all.
    EXPECT_GE(report["sounds"].value("Coin", 0), 3 * wins);
    EXPECT_EQ(report["errors"], 0);
    EXPECT_EQ(report["seed"], seed);
    // The last result is not claimed, and a win left showing is kept as its claim would keep it
    // when the run stops: every win moved the saved level on.
    const std::string state = report["state"];
    ASSERT_TRUE(state == "won" || state == "lost") << state;
    const int claimedWins = wins - (state == "won" ? 1 : 0);
    EXPECT_EQ(report["levelID"], claimedWins);
    Engine::SqliteStore store(directory.Path() / name / "huedrop.db");
    EXPECT_EQ(store.GetInt("LevelID"), wins);
  }
}

// A tap before the first landing meets the top block in the colour the character was given at
// the build: it breaks the block when the colours agree and kills the character when not.
TEST_F(PlayRun, OneTapEitherBreaksTheTopBlockOrKills) {
  const std::filesystem::path script =
      WriteScript("tap.txt",
                  "# the start button, then one tap before the first landing\n0.31 down\n0.32 up\n"
                  "0.35 down\n0.4 up\n");
  // About one seed in six gives the character the top block's colour.
  constexpr int kLeastSeeds = 6;
  constexpr int kMostSeeds = 30;
  std::set<std::pair<int, int>> outcomes;
  for (int seed = 1; seed <= kMostSeeds && (seed <= kLeastSeeds || outcomes.size() < 2); ++seed) {
    SCOPED_TRACE(seed);
    const Engine::Json report =
        Run({"--touches", script.string(), "--level", "1", "--frames", "240", "--seed", std::to_string(seed)},
            "tap-" + std::to_string(seed));
    ASSERT_TRUE(report.contains("destroyedBlocks"));
    const std::pair<int, int> outcome{report["destroyedBlocks"], report["losses"]};
    EXPECT_TRUE(outcome == std::make_pair(1, 0) || outcome == std::make_pair(0, 1))
        << outcome.first << " blocks broken, " << outcome.second << " losses";
    EXPECT_EQ(report["wins"], 0);
    EXPECT_EQ(report["errors"], 0);
    outcomes.insert(outcome);
  }
  EXPECT_EQ(outcomes.size(), 2u) << "every seed gave the same outcome";
}

TEST_F(PlayRun, TheSameSeedAndScriptGiveTheSameRun) {
  const std::filesystem::path script = WriteScript(
      "play.txt", "0.31 down\n0.32 up\n0.35 down\n0.4 up\n1.5 down\n2.1 up\n3 down\n3.05 up\n4.2 down\n5 up\n");
  const std::vector<std::string> arguments{"--touches", script.string(), "--frames", "900", "--seed", "77"};
  Engine::Json first = Run(arguments, "first");
  Engine::Json second = Run(arguments, "second");
  ASSERT_TRUE(first.contains("frameMicros"));
  ASSERT_TRUE(second.contains("frameMicros"));
  // Wall-clock and memory figures are the only parts that may differ.
  for (const char* measured : {"frameMicros", "peakMemoryKB"}) {
    first.erase(measured);
    second.erase(measured);
  }
  EXPECT_EQ(first, second);
  EXPECT_EQ(first["frames"], 900);
}

// A run to a number of results stops once the game has stood still for two minutes: here the
// start is tapped and the character left to bounce, so nothing happens after its tower is built.
TEST_F(PlayRun, ARunToResultsStopsTwoMinutesAfterTheGameStoodStill) {
  const std::filesystem::path script = WriteScript("start.txt", "0.31 down\n0.32 up\n");
  const Engine::Json report =
      Run({"--touches", script.string(), "--levels", "50", "--level", "1", "--seed", "1"}, "standing-still");
  ASSERT_TRUE(report.contains("frames"));
  const double seconds = report["frames"].get<int>() / 120.0;
  // The tower stands 0.3 s after the start.
  EXPECT_GE(seconds, 120.0);
  EXPECT_LE(seconds, 121.0);
  EXPECT_EQ(report["state"], "ride");
  EXPECT_EQ(report["wins"], 0);
  EXPECT_EQ(report["losses"], 0);
  EXPECT_EQ(report["destroyedBlocks"], 0);
  EXPECT_EQ(report["errors"], 0);
}

TEST_F(PlayRun, ABadScriptStopsTheRunAndSaysWhere) {
  const std::filesystem::path script = WriteScript("bad.txt", "0.35 down\n0.4 lift\n");
  const std::filesystem::path dataDir = directory.Path() / "bad-run";
  std::filesystem::create_directories(dataDir);
  const std::filesystem::path report = dataDir / "report.json";
  const ProcessResult result = RunHuedrop(
      {"--headless", "--touches", script.string(), "--data-dir", dataDir.string(), "--report", report.string()});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.output.find(script.string() + ":2: expected"), std::string::npos) << result.output;
  EXPECT_FALSE(std::filesystem::exists(report));
}

}  // namespace
