// The game plays the same at any frame time: headless runs whose frames are as long as a slow
// phone's or as short as a fast display's recolour the tower at every landing, as runs at 1/120 s
// do, and the autoplayer wins the first ten levels at each.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "integration/process_runner.h"
#include "integration/run_report_file.h"
#include "support/temp_directory.h"

namespace {

struct FrameTimeCase {
  const char* name;
  std::optional<std::string> frameTime;  // --frame-time, in seconds; none: the default 1/120 s
  double seconds;
};

constexpr int kLevels = 10;

TEST(FrameTime, EveryLandingRecoloursAndTheAutoplayerWinsTheFirstTenLevelsAtAnyFrameTime) {
  const FrameTimeCase cases[] = {
      {"1/120 s, the default", std::nullopt, 1.0 / 120.0},
      {"1/20 s", "0.05", 1.0 / 20.0},
      {"1/30 s", "0.03333333", 1.0 / 30.0},
      {"1/45 s", "0.02222222", 1.0 / 45.0},
      {"1/60 s", "0.01666667", 1.0 / 60.0},
      {"1/144 s", "0.00694444", 1.0 / 144.0},
  };
  const TempDirectory directory;
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    // The run at 1/120 s, the first case, is the one the others are held to.
    std::optional<double> playedAtTheDefault;
    std::optional<int> blocksAtTheDefault;
    for (const FrameTimeCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      const std::filesystem::path dataDir =
          directory.Path() / (std::to_string(seed) + "-" + c.frameTime.value_or("default"));
      std::filesystem::create_directories(dataDir);
      const std::filesystem::path report = dataDir / "report.json";
      std::vector<std::string> arguments{"--headless", "--autoplay",         "--levels",   std::to_string(kLevels),
                                         "--seed",     std::to_string(seed), "--data-dir", dataDir.string(),
                                         "--report",   report.string()};
      if (c.frameTime) arguments.insert(arguments.end(), {"--frame-time", *c.frameTime});
      const ProcessResult run = RunHuedrop(arguments);
      ASSERT_EQ(run.exitCode, 0) << run.output;
      const Engine::Json summary = ReadRunReport(report, run);
      ASSERT_TRUE(summary.contains("landings") && summary.contains("recolourings")) << summary.dump();

      // Levels 0 to 9 won one after the other, the last win left showing.
      EXPECT_EQ(summary["wins"], kLevels);
      EXPECT_EQ(summary["losses"], 0);
      EXPECT_EQ(summary["state"].get<std::string>(), "won");
      EXPECT_EQ(summary["levelID"], kLevels - 1);
      EXPECT_EQ(summary["errors"], 0);
      // Every landing recoloured the tower and the character: a bounce that stopped short of its
      // end (as frames of 1/45 s or longer once made it) would leave the next landing grey.
      const int landings = summary["landings"];
      EXPECT_GE(landings, 3 * kLevels);
      EXPECT_EQ(summary["recolourings"], landings);

      // The towers were broken whole, and the game took about as long in seconds of play: the
      // frames were of the length asked.
      const int blocks = summary["destroyedBlocks"];
      const double played = static_cast<double>(summary["frames"].get<int>()) * c.seconds;
      if (!playedAtTheDefault) {
        playedAtTheDefault = played;
        blocksAtTheDefault = blocks;
      }
      EXPECT_EQ(blocks, *blocksAtTheDefault);
      EXPECT_NEAR(played, *playedAtTheDefault, 0.25 * *playedAtTheDefault);
    }
  }
}

}  // namespace
