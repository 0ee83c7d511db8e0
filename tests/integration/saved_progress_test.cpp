// The saved game as an unlucky player meets it: a second game on the same folder, a game killed
// or stopped while its win shows, a store that cannot be written, a debug run, and stores written
// by a newer version or by another program.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/data_directory_lock.h"
#include "engine/json.h"
#include "engine/sqlite_store.h"
#include "integration/error_lines.h"
#include "integration/process_runner.h"
#include "integration/read_only_folder.h"
#include "integration/run_report_file.h"
#include "support/file_text.h"
#include "support/scoped_variable.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Long enough for any run here; a test that waits longer has failed.
constexpr auto kLongestWait = std::chrono::minutes(3);

std::vector<std::string> Headless(const fs::path& dataDir, std::vector<std::string> extra) {
  std::vector<std::string> arguments{"--headless", "--seed", "3", "--data-dir", dataDir.string()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return arguments;
}

void SaveGame(const fs::path& dataDir, int level, int money) {
  Engine::SqliteStore store(dataDir / "huedrop.db");
  store.SetInt("LevelID", level);
  store.SetString("PlayerData", Engine::Json{{"money", money}}.dump());
}

struct SavedGame {
  int level = 0;
  std::string record;
  int money = 0;
};

SavedGame ReadSavedGame(const fs::path& dataDir) {
  const Engine::SqliteStore store(dataDir / "huedrop.db", Engine::SqliteStore::Access::ReadOnly);
  SavedGame saved{store.GetInt("LevelID"), store.GetString("PlayerData")};
  const Engine::Json record = Engine::Json::parse(saved.record, nullptr, false);
  if (record.is_object()) saved.money = record.value("money", 0);
  return saved;
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Waits until the condition holds; false when it never did.
bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(SavedProgress, ASecondGameOnTheFolderSaysSoAndTouchesNothing) {
  const TempDirectory dataDir;
  const fs::path report = dataDir.Path() / "first.json";
  auto first = std::async(std::launch::async, [&] {
    return RunHuedrop(Headless(dataDir.Path(), {"--autoplay", "--levels", "40", "--report", report.string()}));
  });
  ASSERT_TRUE(WaitUntil([&] {
    std::error_code missing;
    return fs::exists(dataDir.Path() / "huedrop.db", missing) && ReadSavedGame(dataDir.Path()).level >= 1;
  }));
  const ProcessResult second = RunHuedrop(Headless(dataDir.Path(), {"--autoplay", "--levels", "1"}));
  EXPECT_EQ(second.exitCode, kExitDataDirectoryInUse);
  EXPECT_EQ(Occurrences(second.output, "\n"), 1) << second.output;
  EXPECT_NE(second.output.find("huedrop: Huedrop is already running on " + dataDir.Path().string()), std::string::npos)
      << second.output;

  const ProcessResult firstRun = first.get();
  ASSERT_EQ(firstRun.exitCode, 0) << firstRun.output;
  const Engine::Json firstReport = ReadRunReport(report, firstRun);
  // Every win of the first game is kept, the last one left showing too; the second wrote nothing.
  EXPECT_EQ(ReadSavedGame(dataDir.Path()).level, firstReport["wins"]);
  EXPECT_EQ(Occurrences(LogFilesText(dataDir.Path()), "Facebook SDK - Initialized"), 1);
}

TEST(SavedProgress, AKilledGameLeavesTheFolderFreeAtOnce) {
  const TempDirectory dataDir;
  const ProcessResult killed = RunProcessKilledAt(
      HUEDROP_BINARY, Headless(dataDir.Path(), {"--autoplay", "--levels", "40"}), KillMoment{{}, "Save1"});
  ASSERT_TRUE(killed.killed) << killed.output;
  const fs::path report = dataDir.Path() / "next.json";
  const ProcessResult next =
      RunHuedrop(Headless(dataDir.Path(), {"--autoplay", "--levels", "1", "--report", report.string()}));
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_GE(ReadRunReport(report, next)["levelID"], 1);
}

// The stopped run's report, and the report of the next start on the same folder.
struct StoppedAndNext {
  Engine::Json stopped;
  Engine::Json next;
};

StoppedAndNext NextStartAfter(const fs::path& dataDir, const ProcessResult& stoppedRun) {
  StoppedAndNext reports;
  reports.stopped = ReadRunReport(dataDir / "stopped.json", stoppedRun);
  const fs::path nextReport = dataDir / "next.json";
  const ProcessResult next = RunHuedrop(Headless(dataDir, {"--frames", "10", "--report", nextReport.string()}));
  EXPECT_EQ(next.exitCode, 0) << next.output;
  reports.next = ReadRunReport(nextReport, next);
  return reports;
}

// The next start is on the next level, with the coins the stopped game had counted up.
void ExpectWinKept(const StoppedAndNext& reports) {
  EXPECT_EQ(reports.stopped["state"], "won");
  EXPECT_EQ(reports.next["levelID"], reports.stopped["levelID"].get<int>() + 1);
  EXPECT_GE(reports.stopped["money"], 500);
  EXPECT_EQ(reports.next["money"], reports.stopped["money"]);
}

TEST(SavedProgress, AStopSignalWhileAWinShowsKeepsTheWin) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sigabbrev_np(signal));
    const TempDirectory dataDir;
    const fs::path report = dataDir.Path() / "stopped.json";
    // Held still as its win shows, so that the signal finds the win window whatever the machine's speed.
    const ProcessResult stopped = RunProcessKilledAt(
        HUEDROP_BINARY, Headless(dataDir.Path(), {"--autoplay", "--levels", "5", "--report", report.string()}),
        KillMoment{{}, "Level 0 won", 1, {SIGSTOP, signal, SIGCONT}});
    ASSERT_EQ(stopped.exitCode, 0) << stopped.output;
    const std::string lastLine = "Stopped by SIG" + std::string(sigabbrev_np(signal)) + "\n";
    EXPECT_EQ(stopped.output.substr(stopped.output.size() - std::min(stopped.output.size(), lastLine.size())),
              lastLine);
    ExpectWinKept(NextStartAfter(dataDir.Path(), stopped));
  }
}

TEST(SavedProgress, ClosingTheWindowWhileAWinShowsKeepsTheWin) {
  const ScopedNoLeakCheck windowMemory;
  const TempDirectory dataDir;
  const fs::path output = dataDir.Path() / "output.txt";
  // The window steps at the fixed 1/120 s of a screenshot run, so that the autoplayer plays the
  // same however slow the machine's drawing; it is held still the moment the first win shows and
  // told to stop.
  const std::string script =
      "\"$0\" --screenshot \"$1/shot.png\" --frames 1000000 --autoplay --levels 5 --seed 3 --data-dir \"$1\" "
      "--report \"$1/stopped.json\" >\"$2\" 2>&1 & game=$!\n"
      "until grep -q 'Level 0 won' \"$2\"; do kill -0 $game 2>/dev/null || break; sleep 0.02; done\n"
      "kill -STOP $game; kill -TERM $game; kill -CONT $game\n"
      "wait $game";
  const ProcessResult window = RunProcess(
      "/usr/bin/xvfb-run", {"-a", "/bin/sh", "-c", script, HUEDROP_BINARY, dataDir.Path().string(), output.string()});
  ProcessResult stopped{window.exitCode, false, FileText(output)};
  ASSERT_EQ(stopped.exitCode, 0) << stopped.output;
  EXPECT_NE(stopped.output.find("Stopped by SIGTERM"), std::string::npos) << stopped.output;
  ExpectWinKept(NextStartAfter(dataDir.Path(), stopped));
}

TEST(SavedProgress, ADebugRunReadsTheSavedGameAndLeavesItAsItWas) {
  const TempDirectory dataDir;
  SaveGame(dataDir.Path(), 39, 7000);
  const SavedGame before = ReadSavedGame(dataDir.Path());
  const fs::path report = dataDir.Path() / "debug.json";
  const ProcessResult debug = RunHuedrop(
      Headless(dataDir.Path(), {"--level", "0", "--autoplay", "--levels", "3", "--report", report.string()}));
  ASSERT_EQ(debug.exitCode, 0) << debug.output;
  const Engine::Json played = ReadRunReport(report, debug);
  EXPECT_GE(played["wins"], 1);
  EXPECT_GE(played["money"], 7500);
  EXPECT_EQ(played["saveFailures"], 0);
  EXPECT_EQ(Occurrences(debug.output, "Debug mode"), 1) << debug.output;
  const SavedGame after = ReadSavedGame(dataDir.Path());
  EXPECT_EQ(after.level, 39);
  EXPECT_EQ(after.record, before.record);
}

TEST(SavedProgress, AStoreThatCannotBeWrittenIsPlayedAndSavedOnceItCanBe) {
  const std::optional<ReadOnlyFolderWay> way = ReadOnlyFolderWayHere();
  if (!way) GTEST_SKIP() << kNoReadOnlyFolderWay;
  const TempDirectory scratch;
  const fs::path dataDir = scratch.Path() / "data";
  fs::create_directories(dataDir);
  SaveGame(dataDir, 9, 4500);
  const fs::path report = scratch.Path() / "report.json";
  const fs::path output = scratch.Path() / "output.txt";
  // The folder is read-only until the game says a save is kept in memory; then it can be written again.
  const std::string script = way->makeReadOnly +
                             "\n\"$0\" --headless --autoplay --levels 4 --seed 3 --data-dir \"$1\" --report \"$2\" "
                             ">\"$3\" 2>&1 & game=$!\n"
                             "until grep -q 'kept in memory' \"$3\"; do kill -0 $game 2>/dev/null || break; sleep "
                             "0.005; done\n" +
                             way->makeWritable + "\nwait $game";
  const ProcessResult run =
      way->RunScript(script, {HUEDROP_BINARY, dataDir.string(), report.string(), output.string()});
  const ProcessResult game{run.exitCode, false, FileText(output)};
  ASSERT_EQ(game.exitCode, 0) << run.output << game.output;
  const Engine::Json played = ReadRunReport(report, game);
  // The stored game was played: level 9 and its coins, every win on top.
  const int wins = played["wins"];
  EXPECT_EQ(played["levelID"], 9 + wins - (played["state"] == "won" ? 1 : 0));
  EXPECT_GE(played["money"], 4500 + 500 * wins);
  EXPECT_GE(played["saveFailures"], 1);
  EXPECT_NE(game.output.find("cannot be opened for writing"), std::string::npos) << game.output;
  EXPECT_NE(game.output.find("Progress is saved again"), std::string::npos) << game.output;
  // Once it could be written, everything was saved.
  const SavedGame saved = ReadSavedGame(dataDir);
  EXPECT_EQ(saved.level, 9 + wins);
  EXPECT_EQ(saved.money, played["money"]);
}

struct ForeignStore {
  std::string what;
  std::string sql;  // run on the game's store after a game of level 12 and 6000 coins is saved
  int levelPlayed;  // the level the game finds
  std::string message;
};

TEST(SavedProgress, StoresOfANewerFormatOrOfAnotherProgramAreLeftAsTheyAre) {
  const ForeignStore cases[] = {
      {"a newer format", "PRAGMA user_version = 2;", 12, "was written by a newer version of Huedrop"},
      {"the table under another name", "ALTER TABLE key_values RENAME TO saved_values;", 0,
       "holds other tables but not the game's key_values table"},
  };
  for (const ForeignStore& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDirectory dataDir;
    const fs::path file = dataDir.Path() / "huedrop.db";
    SaveGame(dataDir.Path(), 12, 6000);
    {
      const Engine::SqliteStore store(file);
      ASSERT_EQ(sqlite3_exec(store.Connection(), c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const std::string bytes = FileText(file);
    const fs::path report = dataDir.Path() / "report.json";
    const ProcessResult run =
        RunHuedrop(Headless(dataDir.Path(), {"--autoplay", "--levels", "2", "--report", report.string()}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Engine::Json played = ReadRunReport(report, run);
    EXPECT_GE(played["levelID"], c.levelPlayed);
    EXPECT_GE(played["saveFailures"], 1);
    EXPECT_EQ(Occurrences(run.output, c.message), 1) << run.output;
    EXPECT_EQ(FileText(file), bytes);
  }
}

}  // namespace
