// The autoplayer through hundreds of levels in one process, as a player who never stops would go,
// each tower some five blocks taller than the last: every level ends in a result, no error line is
// written, the progress is saved, and the memory stays flat.
//
// The suite plays 300 levels, some 15 s (200 under the sanitizers, five times slower): 1,000 take
// some four minutes, several times the rest of the suite, and a tower's frames cost more the
// taller it is. HUEDROP_SOAK_LEVELS and HUEDROP_SOAK_SEED change the run; bench/soak plays 1,000.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/sqlite_store.h"
#include "game/player_data.h"
#include "game/player_data_json.h"
#include "integration/error_lines.h"
#include "integration/process_runner.h"
#include "support/sanitized_build.h"
#include "support/temp_directory.h"

namespace {

// Two separate hundreds of results to compare, and towers from 25 blocks to some 1,500.
constexpr int kSuiteLevels = kSanitizedBuild ? 200 : 300;
constexpr std::uint64_t kSuiteSeed = 1;

// Flat memory. The towers grow with the level, so the last hundred levels may well hold more than
// the first; what they may not hold is more than their tallest tower needs. A fresh process that
// builds and plays that last level alone shows what it needs, and the soak's peak over its last
// hundred results may pass it by what a long run keeps (SQLite's page cache, the log's buffers, the
// heap's free lists), a few MB, but not by anything that grows with the levels played: a list of
// every frame's time and every haptic pulse once added 9 MB by level 200 and 300 MB by level 1,000.
constexpr long kLongRunAllowanceKb = 4 * 1024;

int FromEnvironment(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::stoi(value) : otherwise;
}

struct PlayedRun {
  ProcessResult process;
  Engine::Json report;
};

PlayedRun PlayHeadless(const std::filesystem::path& dataDir, std::vector<std::string> extra) {
  const std::filesystem::path report = dataDir / "report.json";
  std::vector<std::string> arguments{"--headless",     "--autoplay", "--data-dir",
                                     dataDir.string(), "--report",   report.string()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  PlayedRun run{RunHuedrop(arguments), Engine::Json::object()};
  std::ifstream file(report);
  if (file) run.report = Engine::Json::parse(file);
  return run;
}

// The peak over one level played alone, in a process of its own.
long FreshPeakKb(int level, std::uint64_t seed) {
  TempDirectory dataDir;
  const PlayedRun run =
      PlayHeadless(dataDir.Path(), {"--level", std::to_string(level), "--levels", "1", "--seed", std::to_string(seed)});
  EXPECT_EQ(run.process.exitCode, 0) << run.process.output;
  EXPECT_EQ(run.report.value("wins", 0) + run.report.value("losses", 0), 1);
  return run.report.contains("peakMemoryKB") ? run.report["peakMemoryKB"]["first100"].get<long>() : 0;
}

TEST(Soak, EveryLevelEndsWithoutErrorsItsProgressIsSavedAndMemoryStaysFlat) {
  const int levels = FromEnvironment("HUEDROP_SOAK_LEVELS", kSuiteLevels);
  const auto seed = static_cast<std::uint64_t>(FromEnvironment("HUEDROP_SOAK_SEED", kSuiteSeed));
  ASSERT_GT(levels, 0);
  TempDirectory dataDir;
  const auto started = std::chrono::steady_clock::now();
  const PlayedRun run =
      PlayHeadless(dataDir.Path(), {"--levels", std::to_string(levels), "--seed", std::to_string(seed)});
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(run.process.exitCode, 0) << run.process.output;
  const Engine::Json& report = run.report;
  ASSERT_TRUE(report.contains("wins")) << "no report: " << run.process.output;

  EXPECT_EQ(report["errors"], 0);
  const std::vector<std::string> errors = ErrorLines(run.process.output + LogFilesText(dataDir.Path()));
  EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();

  // Every level played came to a result, and the run stopped at the last one, not before.
  const int wins = report["wins"];
  const int losses = report["losses"];
  EXPECT_EQ(wins + losses, levels) << "the run stood still in level " << report["levelID"];
  const std::string state = report["state"];
  ASSERT_TRUE(state == "won" || state == "lost") << state;

  // Each claimed win moved a new game on by one level and saved it with its coins. The last
  // result is left unclaimed: a win is kept with its coins as the run stops, as its claim would
  // keep it; a loss has only its own coins unsaved.
  const bool lastWon = state == "won";
  EXPECT_EQ(report["levelID"], wins - (lastWon ? 1 : 0));
  Engine::SqliteStore store(dataDir.Path() / "huedrop.db");
  EXPECT_EQ(store.GetInt("LevelID"), wins);
  PlayerData saved;
  const PlayerDataReadResult read = PlayerDataFromJson(store.GetString("PlayerData"), saved);
  ASSERT_TRUE(read.accepted) << read.reason;
  EXPECT_EQ(saved.money,
            report["money"].get<std::int64_t>() - (lastWon ? 0 : report["coinsOnLevel"].get<std::int64_t>()));

  ASSERT_TRUE(report.contains("peakMemoryKB"));
  const long first = report["peakMemoryKB"]["first100"];
  const long last = report["peakMemoryKB"]["last100"];
  const int lastLevel = report["levelID"];
  std::cout << "soak: " << levels << " levels (seed " << seed << ") in " << wallSeconds << " s; peak resident " << first
            << " KB over the first hundred results, " << last << " KB over the last hundred\n";
  ::testing::Test::RecordProperty("wallSeconds", std::to_string(wallSeconds));
  ::testing::Test::RecordProperty("firstHundredPeakKB", std::to_string(first));
  ::testing::Test::RecordProperty("lastHundredPeakKB", std::to_string(last));
  // The sanitizers' shadow memory and their quarantine of freed blocks make resident sizes say
  // nothing about the game's own; they look for leaks and bad accesses instead.
  if (kSanitizedBuild) return;
  const long fresh = FreshPeakKb(lastLevel, seed);
  std::cout << "soak: level " << lastLevel << " alone in a fresh process peaks at " << fresh << " KB\n";
  ::testing::Test::RecordProperty("freshLastLevelPeakKB", std::to_string(fresh));
  EXPECT_GT(fresh, 0);
  EXPECT_LE(last, fresh + kLongRunAllowanceKb)
      << "the last hundred levels hold more than level " << lastLevel << " needs alone";
}

}  // namespace
