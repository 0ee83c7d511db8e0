// The menu's Watch in a real window: a press on the pill and on the list's first row plays the
// player's best level again at its recorded pace, and the player's game comes back on its menu,
// its saved game as it was, the run before the watch and the one after each with its replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/watch_choices.h"
#include "engine/sqlite_store.h"
#include "integration/process_runner.h"
#include "support/scoped_variable.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// The seconds of the day at which the log line holding `text` was written: its lines begin
// "[YYYY-MM-DD HH:MM:SS.mmm]".
std::optional<double> LoggedAt(const std::string& log, const std::string& text) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(text) == std::string::npos || line.size() < 25 || line[0] != '[' || line[24] != ']') continue;
    return std::stod(line.substr(12, 2)) * 3600 + std::stod(line.substr(15, 2)) * 60 + std::stod(line.substr(18, 6));
  }
  return std::nullopt;
}

TEST(WatchRun, TheMenusWatchPlaysTheBestLevelAgainAndTheGameComesBackOnItsMenu) {
  const ScopedNoLeakCheck windowMemory;
  const TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  const ProcessResult played =
      RunHuedrop({"--headless", "--autoplay", "--levels", "3", "--seed", "11", "--data-dir", data.string()});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  const std::vector<WatchChoice> offered = WatchChoices(data);
  ASSERT_FALSE(offered.empty());
  const WatchChoice best = offered.front();
  ASSERT_TRUE(best.label.starts_with("BEST"));
  const auto saved = [&] {
    const Engine::SqliteStore store(data / "huedrop.db");
    return std::pair{store.GetInt("LevelID"), store.GetString("PlayerData")};
  };
  const auto before = saved();

  // At 450 x 800 the canvas is drawn at 0.625: the pill top right, the first row of three in the
  // middle of the screen; pressed once the menu has long shown, however slow the machine's start.
  std::ofstream(dir.Path() / "touches.txt") << "3 down 362 44\n3.1 up 362 44\n4.5 down 225 362\n4.6 up 225 362\n";
  const ProcessResult window = RunProcess(
      "/usr/bin/xvfb-run", {"-a", HUEDROP_BINARY, "--window", "450x800", "--touches",
                            (dir.Path() / "touches.txt").string(), "--frames", "840", "--data-dir", data.string()});
  ASSERT_EQ(window.exitCode, 0) << window.output;

  std::ifstream logFile(data / "huedrop.log");
  const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  const std::string watching =
      "Watching level " + std::to_string(best.level.level) + " of " + best.replay.filename().string();
  const std::optional<double> began = LoggedAt(log, watching);
  const std::optional<double> back = LoggedAt(log, "Back to the menu");
  ASSERT_TRUE(began && back) << log;
  // At its recorded pace: the level's play and the moments after its result, not sooner (a loaded
  // machine's slow frames may make it later).
  const double levelSeconds = static_cast<double>(best.level.resultAt - best.level.playFrom) / 120.0;
  EXPECT_GE(*back - *began, levelSeconds + 2.5) << log;
  EXPECT_LE(*back - *began, levelSeconds + 30.0) << log;
  EXPECT_EQ(saved(), before);
  // The run of three levels stays, and the player's game after the watch kept its own.
  std::vector<fs::path> replays;
  for (const auto& entry : fs::directory_iterator(data / "replays")) replays.push_back(entry.path());
  EXPECT_EQ(replays.size(), 2u) << log;
  EXPECT_TRUE(fs::exists(best.replay));
}

}  // namespace
