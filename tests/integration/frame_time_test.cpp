// The game plays the same at any frame time: headless runs whose frames are as long as a slow
// phone's or as short as a fast display's recolour the tower at every landing, as runs at 1/120 s
// do, and the autoplayer wins the first ten levels at each; a touch script's presses last as long
// at any frame time, so a short press is a tap and a script's run ends alike at each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/replay.h"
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

// What a touch script's run came to: its result, the blocks it broke and the landings in play.
Engine::Json Outcome(const Engine::Json& report) {
  Engine::Json outcome;
  for (const char* figure : {"levelID", "state", "wins", "losses", "destroyedBlocks", "landings", "recolourings"}) {
    outcome[figure] = report[figure];
  }
  return outcome;
}

// A headless run played by the script, at the frame time (none: 1/120 s).
Engine::Json ScriptedRun(const std::filesystem::path& dir, const std::string& script,
                         const std::optional<std::string>& frameTime, const std::vector<std::string>& more = {}) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "touches.txt") << script;
  std::vector<std::string> arguments{"--headless",
                                     "--touches",
                                     (dir / "touches.txt").string(),
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--report",
                                     (dir / "report.json").string()};
  if (frameTime) arguments.insert(arguments.end(), {"--frame-time", *frameTime});
  arguments.insert(arguments.end(), more.begin(), more.end());
  const ProcessResult run = RunHuedrop(arguments);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return ReadRunReport(dir / "report.json", run);
}

TEST(FrameTime, APressLastsAsLongAtAnyFrameTimeSoAShortOneIsATapAtEach) {
  // A tap starts play; the second press, 0.17 s, is a tap too: it drives the character into the
  // block under it, of another colour, and the character dies. Measured between frames of 1/20 s
  // it came out as 0.2 s, a hold, let go before that block.
  const std::string script = "0.5 down\n0.55 up\n0.80 down\n0.97 up\n";
  const TempDirectory directory;
  for (const char* frameTime : {"0.00833", "0.0333", "0.05"}) {
    SCOPED_TRACE(frameTime);
    const Engine::Json outcome =
        Outcome(ScriptedRun(directory.Path() / frameTime, script, frameTime, {"--level", "2", "--seed", "1"}));
    EXPECT_EQ(outcome["state"], "lost") << outcome.dump();
    EXPECT_EQ(outcome["losses"], 1);
    EXPECT_EQ(outcome["destroyedBlocks"], 0);
  }
}

// The presses of a run the autoplayer played to its level's result, as a touch script, each moved
// by a few milliseconds at random: taps and holds of every length, timed as a player who watches
// the colours times them, at times no display frame falls on.
std::string JitteredScript(const std::filesystem::path& replayFile, std::uint32_t seed) {
  std::ifstream in(replayFile, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Engine::Replay replay = Engine::DecodeReplay(bytes);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> jitter(-4, 4);  // milliseconds
  std::ostringstream script;
  double begun = 0.0;
  int lastMs = 0;
  for (const Engine::ReplayFrame& frame : replay.frames) {
    for (const Engine::ReplayEvent& event : frame.events) {
      const bool down = event.kind == Engine::ReplayEvent::Kind::FingerDown;
      if (!down && event.kind != Engine::ReplayEvent::Kind::FingerUp) continue;
      const double at = begun + event.micros * 1e-6;
      lastMs = std::max(lastMs + 1, static_cast<int>(std::lround(at * 1000.0)) + jitter(random));
      script << lastMs / 1000.0 << (down ? " down " : " up ") << event.x << " " << event.y << "\n";
    }
    begun += frame.seconds;
  }
  return script.str();
}

TEST(FrameTime, SeededTouchScriptsEndAsAt120FramesASecondAtAnyFrameTime) {
  const char* frameTimes[] = {"0.05", "0.03333333", "0.01666667", "0.00694444"};
  const TempDirectory directory;
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    const std::filesystem::path seedDir = directory.Path() / std::to_string(seed);
    const std::vector<std::string> tower{"--level", "2", "--seed", std::to_string(seed)};
    // Each run stops 3 s after its level's result; nothing changes on the result's window.
    std::vector<std::string> oneResult{"--levels", "1", "--frames", "20000"};
    oneResult.insert(oneResult.end(), tower.begin(), tower.end());
    std::vector<std::string> autoplayed{"--headless", "--autoplay", "--data-dir", (seedDir / "autoplayed").string()};
    autoplayed.insert(autoplayed.end(), oneResult.begin(), oneResult.end());
    const ProcessResult autoplay = RunHuedrop(autoplayed);
    ASSERT_EQ(autoplay.exitCode, 0) << autoplay.output;
    const std::filesystem::directory_iterator replays(seedDir / "autoplayed" / "replays");
    ASSERT_NE(replays, std::filesystem::directory_iterator{});
    const std::string script = JitteredScript(replays->path(), seed);

    const Engine::Json atTheDefault = Outcome(ScriptedRun(seedDir / "default", script, std::nullopt, oneResult));
    EXPECT_EQ(atTheDefault["wins"].get<int>() + atTheDefault["losses"].get<int>(), 1) << atTheDefault.dump();
    for (const char* frameTime : frameTimes) {
      SCOPED_TRACE(std::string(frameTime) + " s, seed " + std::to_string(seed));
      EXPECT_EQ(Outcome(ScriptedRun(seedDir / frameTime, script, frameTime, oneResult)), atTheDefault);
    }
    std::printf("seed %u: %s\n", seed, atTheDefault.dump().c_str());
  }
}

}  // namespace
