// Random fingers on the game for ten minutes of game time, as a child or a pocket would play: taps
// and holds of random lengths at random points of the whole screen after random gaps, through
// whatever screens they reach (the menu, play, the first level's hint, the pause panel and its
// switches, the win and lose windows). The game must never crash nor write an error line, and must
// always come to a result and go on from it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/sqlite_store.h"
#include "integration/error_lines.h"
#include "integration/process_runner.h"
#include "support/temp_directory.h"

namespace {

constexpr double kRunSeconds = 600.0;
constexpr int kRunFrames = 600 * 120;
// The headless screen, in pixels.
constexpr double kScreenWidth = 720.0;
constexpr double kScreenHeight = 1280.0;

// The screens slowest to leave are the result windows and the pause panel: only their buttons,
// about a twentieth of the screen, go on. A finger lands about once a second, so it meets one in
// twenty seconds on average, and the longest stretch without a result in 120 runs was two minutes.
// A game that cannot go on waits for ever.
constexpr double kLongestWithoutResultSeconds = 240.0;
// Results in ten minutes: from 24 to 45 in those 120 runs.
constexpr int kLeastResults = 15;
// The line the privacy button of the pause panel writes where no browser opens pages.
constexpr const char* kPrivacyPageLine = "Page to open: ";

// Touches one after another: a gap, then a finger down at a random point and up there again after
// a tap's length (three times in four) or a hold's.
std::string MonkeyScript(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> gap(0.05, 0.6);
  std::bernoulli_distribution isTap(0.75);
  std::uniform_real_distribution<double> tap(0.02, 0.3);
  std::uniform_real_distribution<double> hold(0.3, 3.0);
  std::uniform_real_distribution<double> x(0.0, kScreenWidth);
  std::uniform_real_distribution<double> y(0.0, kScreenHeight);
  std::string script;
  for (double at = gap(random);; at += gap(random)) {
    const double length = isTap(random) ? tap(random) : hold(random);
    if (at + length > kRunSeconds) break;
    const double px = x(random);
    const double py = y(random);
    script += fmt::format("{:.3f} down {:.1f} {:.1f}\n{:.3f} up {:.1f} {:.1f}\n", at, px, py, at + length, px, py);
    at += length;
  }
  return script;
}

// Runs of seeds 1 to kRuns. The odd ones begin a new game, on level 0 with its hint; the even ones
// a game saved on level 1, whose tower is of one colour, so that random presses win it and meet the
// win window and its CLAIM. About one run in five presses the privacy button of the pause panel (the
// gear that opens it shows only in play, which random presses soon end).
constexpr int kRuns = 24;

TEST(Monkey, TenMinutesOfRandomFingersAlwaysComeToAResultAndGoOn) {
  int wins = 0;
  int losses = 0;
  int claims = 0;
  int privacyPages = 0;
  for (std::uint64_t seed = 1; seed <= kRuns; ++seed) {
    const int savedLevel = seed % 2 == 0 ? 1 : 0;
    SCOPED_TRACE(fmt::format("seed {}, saved level {}", seed, savedLevel));
    TempDirectory dataDir;
    if (savedLevel > 0) Engine::SqliteStore(dataDir.Path() / "huedrop.db").SetInt("LevelID", savedLevel);
    const std::filesystem::path script = dataDir.Path() / "monkey.txt";
    std::ofstream(script, std::ios::binary) << MonkeyScript(seed);
    const std::filesystem::path reportFile = dataDir.Path() / "report.json";
    const ProcessResult result =
        RunHuedrop({"--headless", "--touches", script.string(), "--frames", std::to_string(kRunFrames), "--seed",
                    std::to_string(seed), "--data-dir", dataDir.Path().string(), "--report", reportFile.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::ifstream file(reportFile);
    ASSERT_TRUE(file) << "no report: " << result.output;
    const Engine::Json report = Engine::Json::parse(file);

    EXPECT_EQ(report["frames"], kRunFrames);
    EXPECT_EQ(report["errors"], 0);
    const std::vector<std::string> errors = ErrorLines(result.output + LogFilesText(dataDir.Path()));
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
    const int results = report["wins"].get<int>() + report["losses"].get<int>();
    EXPECT_GE(results, kLeastResults);
    EXPECT_LE(report["longestWithoutResultSeconds"].get<double>(), kLongestWithoutResultSeconds)
        << "the game stayed long without a result, ending in state " << report["state"];
    // Every claim saved the level it moved on to, and so did a win left showing as the run stopped.
    const int keptWin = report["state"] == "won" ? 1 : 0;
    EXPECT_EQ(Engine::SqliteStore(dataDir.Path() / "huedrop.db").GetInt("LevelID"),
              report["levelID"].get<int>() + keptWin);

    wins += report["wins"].get<int>();
    losses += report["losses"].get<int>();
    claims += report["levelID"].get<int>() - savedLevel;
    const bool privacyPressed = result.output.find(kPrivacyPageLine) != std::string::npos;
    privacyPages += privacyPressed ? 1 : 0;
    std::cout << fmt::format(
        "monkey seed {} from level {}: {} wins, {} losses, on level {}, {:.0f} s at most without a "
        "result{}\n",
        seed, savedLevel, report["wins"].get<int>(), report["losses"].get<int>(), report["levelID"].get<int>(),
        report["longestWithoutResultSeconds"].get<double>(), privacyPressed ? ", the privacy button pressed" : "");
  }
  // Together the runs passed every screen.
  EXPECT_GT(wins, 0) << "no win window";
  EXPECT_GT(claims, 0) << "no claim";
  EXPECT_GT(losses, 0) << "no lose window";
  EXPECT_GT(privacyPages, 0) << "no press on the pause panel";
}

}  // namespace
