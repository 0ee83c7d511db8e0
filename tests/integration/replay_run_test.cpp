// Runs recorded as they play and played again from their replays: a headless autoplayed run, a
// window's run on its real frame times and one stopped by SIGTERM each give, played back, the
// report of the run they were recorded from, and any frame of one can be drawn; a run that writes
// an error or never ends keeps its replay beside the log; playback leaves the player's folder
// untouched; a replay that cannot be played says why in one line.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/replay.h"
#include "engine/sqlite_store.h"
#include "integration/process_runner.h"
#include "integration/run_report_file.h"
#include "support/scoped_variable.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// What a run's replay must give again: everything of the game, not the machine's wall time or
// memory.
Engine::Json GameFigures(Engine::Json report) {
  for (const char* machine : {"frameMicros", "peakMemoryKB"}) report.erase(machine);
  return report;
}

std::vector<fs::path> Replays(const fs::path& dataDir) {
  std::vector<fs::path> files;
  if (!fs::exists(dataDir / "replays")) return files;
  for (const auto& entry : fs::directory_iterator(dataDir / "replays")) files.push_back(entry.path());
  return files;
}

class ReplayRunTest : public ::testing::Test {
 protected:
  // The run's one replay, played headless: its report must be the run's.
  void ExpectPlayedBackAsRecorded(const fs::path& runReport, const ProcessResult& run) {
    const Engine::Json recorded = ReadRunReport(runReport, run);
    const std::vector<fs::path> replays = Replays(data);
    ASSERT_EQ(replays.size(), 1u) << run.output;
    const fs::path played = dir.Path() / "played.json";
    const ProcessResult playback =
        RunHuedrop({"--headless", "--replay", replays[0].string(), "--report", played.string()});
    ASSERT_EQ(playback.exitCode, 0) << playback.output;
    EXPECT_EQ(GameFigures(ReadRunReport(played, playback)), GameFigures(recorded));
    std::printf("%s: %d frames, %d wins, %d losses in %ju bytes\n", replays[0].filename().c_str(),
                recorded["frames"].get<int>(), recorded["wins"].get<int>(), recorded["losses"].get<int>(),
                fs::file_size(replays[0]));
  }

  TempDirectory dir;
  fs::path data = dir.Path() / "data";
};

TEST_F(ReplayRunTest, AnAutoplayedRunOfTwentyLevelsPlaysBackAsRecorded) {
  const fs::path report = dir.Path() / "run.json";
  const ProcessResult run = RunHuedrop({"--headless", "--autoplay", "--levels", "20", "--seed", "11", "--data-dir",
                                        data.string(), "--report", report.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectPlayedBackAsRecorded(report, run);
}

// Taps and holds at random points of a 450 x 800 window, for 14 s.
std::string RandomTouches(std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> gap(0.05, 0.7);
  std::uniform_real_distribution<double> x(20.0, 430.0);
  std::uniform_real_distribution<double> y(100.0, 780.0);
  std::ostringstream script;
  for (double t = 0.3; t < 14.0;) {
    const double px = x(random);
    const double py = y(random);
    script << t << " down " << px << " " << py << "\n";
    t += gap(random);
    script << t << " up " << px << " " << py << "\n";
    t += gap(random);
  }
  return script.str();
}

TEST_F(ReplayRunTest, AWindowRunOnItsRealFrameTimesWithRandomTouchesPlaysBackAsRecorded) {
  const ScopedNoLeakCheck windowMemory;
  std::ofstream(dir.Path() / "touches.txt") << RandomTouches(7);
  const fs::path report = dir.Path() / "run.json";
  // Not a screenshot run: the window plays on the real time between its frames.
  const ProcessResult run =
      RunProcess("/usr/bin/xvfb-run", {"-a", HUEDROP_BINARY, "--window", "450x800", "--seed", "4", "--touches",
                                       (dir.Path() / "touches.txt").string(), "--frames", "900", "--data-dir",
                                       data.string(), "--report", report.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectPlayedBackAsRecorded(report, run);

  // Any frame of it drawn for a report: the window stands where the headless playback does at that
  // frame.
  const fs::path replay = Replays(data).at(0);
  const fs::path shot = dir.Path() / "frame.png";
  const fs::path drawn = dir.Path() / "drawn.json";
  const ProcessResult window =
      RunProcess("/usr/bin/xvfb-run", {"-a", HUEDROP_BINARY, "--replay", replay.string(), "--screenshot", shot.string(),
                                       "--frames", "400", "--report", drawn.string()});
  ASSERT_EQ(window.exitCode, 0) << window.output;
  EXPECT_GT(fs::file_size(shot), 1000u);
  const fs::path headless = dir.Path() / "headless.json";
  const ProcessResult played =
      RunHuedrop({"--headless", "--replay", replay.string(), "--frames", "400", "--report", headless.string()});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_EQ(GameFigures(ReadRunReport(drawn, window)), GameFigures(ReadRunReport(headless, played)));
}

TEST_F(ReplayRunTest, AWindowRunAt30FramesASecondPlaysBackAsRecorded) {
  // Its presses come in the fixed frames of their own times, between the window's frames.
  const ScopedNoLeakCheck windowMemory;
  std::ofstream(dir.Path() / "touches.txt") << RandomTouches(8);
  const fs::path report = dir.Path() / "run.json";
  const ProcessResult run =
      RunProcess("/usr/bin/xvfb-run",
                 {"-a", HUEDROP_BINARY, "--window", "450x800", "--screenshot", (dir.Path() / "last.png").string(),
                  "--frame-time", "0.0333", "--frames", "450", "--seed", "6", "--touches",
                  (dir.Path() / "touches.txt").string(), "--data-dir", data.string(), "--report", report.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectPlayedBackAsRecorded(report, run);
}

TEST_F(ReplayRunTest, AReplayRecordedBeforeEventsHadTimesPlaysAsItWasRecorded) {
  // Recorded at 20 frames a second, when the game took each event at the start of the frame it
  // came in: its 0.17 s press then lasted two frames, a hold, and the character lived.
  const fs::path fixture = fs::path(HUEDROP_TEST_REPLAYS_DIR) / "held_press_at_20fps.hdreplay";
  std::ifstream expected(fs::path(HUEDROP_TEST_REPLAYS_DIR) / "held_press_at_20fps.json");
  const Engine::Json recorded = Engine::Json::parse(expected);
  const fs::path played = dir.Path() / "played.json";
  const ProcessResult playback = RunHuedrop({"--headless", "--replay", fixture.string(), "--report", played.string()});
  ASSERT_EQ(playback.exitCode, 0) << playback.output;
  EXPECT_EQ(GameFigures(ReadRunReport(played, playback)), GameFigures(recorded));
  EXPECT_EQ(recorded["state"], "ride");
}

TEST_F(ReplayRunTest, RunsBegunInTheSameSecondKeepAReplayEach) {
  // Two short runs, one after the other, begin within a second of each other; each plays a level,
  // so both stay.
  for (int run = 0; run < 2; ++run) {
    const ProcessResult result = RunHuedrop({"--headless", "--autoplay", "--levels", "1", "--data-dir", data.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
  EXPECT_EQ(Replays(data).size(), 2u);
}

TEST_F(ReplayRunTest, ARunStoppedBySigtermKeepsItsReplayAndItPlaysBackAsRecorded) {
  const fs::path report = dir.Path() / "run.json";
  KillMoment moment;
  moment.afterOutput = "Level 1 won";
  moment.signals = {SIGTERM};
  const ProcessResult run = RunProcessKilledAt(HUEDROP_BINARY,
                                               {"--headless", "--autoplay", "--levels", "50", "--seed", "5",
                                                "--data-dir", data.string(), "--report", report.string()},
                                               moment);
  ASSERT_TRUE(run.killed) << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectPlayedBackAsRecorded(report, run);
}

TEST_F(ReplayRunTest, ARunThatWritesAnErrorKeepsItsReplayBesideTheLogAndItPlaysTheErrorAgain) {
  fs::create_directories(data);
  {
    Engine::SqliteStore store(data / "huedrop.db");
    store.SetString("PlayerData", "{\"money\":\"lots\"");
  }
  const fs::path report = dir.Path() / "run.json";
  const ProcessResult run = RunHuedrop({"--headless", "--autoplay", "--levels", "1", "--seed", "3", "--data-dir",
                                        data.string(), "--report", report.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadRunReport(report, run)["errors"], 1);
  std::vector<fs::path> beside;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().extension() == ".hdreplay") beside.push_back(entry.path());
  }
  ASSERT_EQ(beside.size(), 1u);
  EXPECT_EQ(beside[0].filename().string().rfind("error-", 0), 0u);
  std::ifstream log(data / "huedrop.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("This run wrote an error; its replay is kept as " + beside[0].string()), std::string::npos);
  // The replay starts from the record the run could not read: the error comes again.
  const fs::path played = dir.Path() / "played.json";
  const ProcessResult playback =
      RunHuedrop({"--headless", "--replay", beside[0].string(), "--report", played.string()});
  ASSERT_EQ(playback.exitCode, 0) << playback.output;
  EXPECT_EQ(GameFigures(ReadRunReport(played, playback)), GameFigures(ReadRunReport(report, run)));
}

TEST_F(ReplayRunTest, ARunKilledOnTheWayLeavesItsReplayUpToAFewSecondsBeforeForTheNextRunToKeep) {
  KillMoment moment;
  moment.afterOutput = "Level 2 won";
  const ProcessResult killed = RunProcessKilledAt(
      HUEDROP_BINARY, {"--headless", "--autoplay", "--levels", "50", "--seed", "5", "--data-dir", data.string()},
      moment);
  ASSERT_TRUE(killed.killed) << killed.output;
  const ProcessResult next = RunHuedrop({"--headless", "--frames", "10", "--data-dir", data.string()});
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_NE(next.output.find("An earlier run did not end (a crash or a power cut?); its replay is kept as "),
            std::string::npos)
      << next.output;
  std::vector<fs::path> beside;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().extension() == ".hdreplay") beside.push_back(entry.path());
  }
  ASSERT_EQ(beside.size(), 1u);
  // It holds the run up to its last copy, made every 600 frames (at most every two seconds).
  const fs::path played = dir.Path() / "played.json";
  const ProcessResult playback =
      RunHuedrop({"--headless", "--replay", beside[0].string(), "--report", played.string()});
  ASSERT_EQ(playback.exitCode, 0) << playback.output;
  const Engine::Json report = ReadRunReport(played, playback);
  EXPECT_GT(report["frames"].get<int>(), 0);
  EXPECT_EQ(report["frames"].get<int>() % 600, 0);
}

TEST_F(ReplayRunTest, PlaybackLeavesThePlayersFolderAsItWasAndAReplayThatCannotBePlayedSaysWhy) {
  const ProcessResult run =
      RunHuedrop({"--headless", "--autoplay", "--levels", "1", "--seed", "3", "--data-dir", data.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<fs::path> replays = Replays(data);
  ASSERT_EQ(replays.size(), 1u);
  const auto folder = [&] {
    std::vector<std::pair<std::string, std::uintmax_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      if (entry.is_regular_file()) files.emplace_back(entry.path().string(), entry.file_size());
    }
    return files;
  };
  const auto before = folder();
  const ProcessResult playback =
      RunHuedrop({"--headless", "--replay", replays[0].string(), "--data-dir", data.string()});
  ASSERT_EQ(playback.exitCode, 0) << playback.output;
  EXPECT_EQ(folder(), before);

  std::ofstream(dir.Path() / "picture.hdreplay") << "\x89PNG\r\n";
  std::string cut;
  {
    std::ifstream in(replays[0], std::ios::binary);
    cut.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ofstream(dir.Path() / "cut.hdreplay", std::ios::binary) << cut.substr(0, cut.size() / 2);
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  const std::vector<Case> cases{
      {{"--replay", (dir.Path() / "missing.hdreplay").string()}, "cannot be read"},
      {{"--replay", (dir.Path() / "picture.hdreplay").string()}, "cannot be played: it is not a Huedrop replay"},
      {{"--replay", (dir.Path() / "cut.hdreplay").string()}, "cannot be played: it is damaged"},
      {{"--replay", replays[0].string(), "--seed", "4"},
       "--replay plays the run as recorded: it cannot be used with --seed"},
      {{"--replay", replays[0].string(), "--autoplay"}, "it cannot be used with --autoplay"},
  };
  // One of another version plays, and says so.
  Engine::Replay older = Engine::DecodeReplay(cut);
  older.gameVersion = "0.0.1";
  std::ofstream(dir.Path() / "older.hdreplay", std::ios::binary) << Engine::EncodeReplay(older);
  const ProcessResult olderPlayed = RunHuedrop({"--headless", "--replay", (dir.Path() / "older.hdreplay").string()});
  EXPECT_EQ(olderPlayed.exitCode, 0) << olderPlayed.output;
  EXPECT_NE(olderPlayed.output.find("was recorded by Huedrop 0.0.1; this is "), std::string::npos)
      << olderPlayed.output;

  for (const Case& c : cases) {
    std::vector<std::string> arguments{"--headless"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = RunHuedrop(arguments);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    EXPECT_EQ(result.output.rfind("huedrop: ", 0), 0u) << result.output;
  }
}

}  // namespace
