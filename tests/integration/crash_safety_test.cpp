// The huedrop program killed with SIGKILL at random moments of autoplayed runs, as a crash or a
// power cut would stop it, and started again on the same data directory each time: the saved game
// must always open, read back, and keep every level a claim saved.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/player_data.h"
#include "game/player_data_json.h"
#include "integration/process_runner.h"
#include "support/sanitized_build.h"
#include "support/temp_directory.h"

namespace {

// The sanitizers make the game several times slower; their run kills fewer times.
constexpr int kKills = kSanitizedBuild ? 25 : 50;
constexpr int kClaims = kSanitizedBuild ? 100 : 200;
// Results of each run: all but the last are claimed, and every claim saves.
constexpr int kLevelsPerRun = 10;
// A kill after a save falls within this many microseconds of its log line.
constexpr std::int64_t kAfterSaveMicros = 2000;
// Every this many runs one is left to end by itself.
constexpr int kWholeRunEvery = 8;
// Runs at most, so that a game that never saves cannot keep the test going.
constexpr int kRunsAtMost = 10 * kKills;
// A win pays 500 coins on top of any picked up, and the claim saves the level and the coins.
constexpr std::int64_t kWinCoins = 500;

// What a SQLite program finds in the data directory's file.
struct SavedGame {
  int level = 0;
  std::optional<PlayerData> record;  // none before the first save
  bool unreadableKept = false;
};

class Database {
 public:
  explicit Database(const std::filesystem::path& file) {
    opened_ = sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  }
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool Opened() const { return opened_; }
  std::string Error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

  // The first column of every row of a query, as text ("" for NULL).
  std::optional<std::vector<std::string>> Column(const std::string& sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    std::vector<std::string> values;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      values.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))) : "");
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) return std::nullopt;
    return values;
  }

 private:
  sqlite3* db_ = nullptr;
  bool opened_ = false;
};

// Opens the file as any SQLite program would, checks it whole and reads the saved game, with the
// game's own reader for the player record.
void ReadSavedGame(const std::filesystem::path& file, SavedGame& saved) {
  const Database db(file);
  ASSERT_TRUE(db.Opened()) << db.Error();
  const auto integrity = db.Column("PRAGMA integrity_check");
  ASSERT_TRUE(integrity) << db.Error();
  ASSERT_EQ(*integrity, std::vector<std::string>{"ok"});
  const auto level = db.Column("SELECT int_value FROM key_values WHERE key = 'LevelID'");
  ASSERT_TRUE(level) << db.Error();
  saved.level = level->empty() ? 0 : std::stoi(level->front());
  const auto record = db.Column("SELECT text_value FROM key_values WHERE key = 'PlayerData'");
  ASSERT_TRUE(record) << db.Error();
  if (!record->empty()) {
    PlayerData read;
    const PlayerDataReadResult result = PlayerDataFromJson(record->front(), read);
    ASSERT_TRUE(result.accepted) << result.reason << ": " << record->front();
    saved.record = read;
  }
  const auto kept = db.Column("SELECT key FROM key_values WHERE key LIKE 'PlayerData.unreadable%'");
  ASSERT_TRUE(kept) << db.Error();
  saved.unreadableKept = !kept->empty();
}

// The level numbers of the run's saves, from its "Save<level>" log lines; a line is written once
// its save is in the file, and only a whole line counts.
std::vector<int> SavedLevels(const std::string& output) {
  const std::string mark = "] Save";
  std::vector<int> levels;
  for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
    const std::size_t digits = at + mark.size();
    const std::size_t end = output.find('\n', digits);
    if (end == std::string::npos) break;
    const std::string number = output.substr(digits, end - digits);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
      levels.push_back(std::stoi(number));
    }
  }
  return levels;
}

// Where the next run is killed. Every few runs it is not, and ends by itself to tell how long a
// whole run now takes. Of the others, in turn, one is killed anywhere over the whole run and a
// little past it (start-up, play, saves, exit), the next just after one of its saves, among the
// writes that follow a claim: the analytics reports, the counters, the next level's start.
KillMoment NextKill(int run, std::chrono::microseconds wholeRun, std::mt19937_64& random) {
  if (run % kWholeRunEvery == 0) return {std::chrono::minutes(2)};
  if (run % 2 == 0) {
    return {
        std::chrono::microseconds(std::uniform_int_distribution<std::int64_t>(0, wholeRun.count() * 11 / 10)(random))};
  }
  return {std::chrono::microseconds(std::uniform_int_distribution<std::int64_t>(0, kAfterSaveMicros)(random)), "] Save",
          std::uniform_int_distribution<int>(1, kLevelsPerRun - 1)(random)};
}

TEST(CrashSafety, KillsAtRandomMomentsNeverLoseOrDamageTheSave) {
  const TempDirectory dataDir;
  const std::filesystem::path file = dataDir.Path() / "huedrop.db";
  std::mt19937_64 random(20261223);
  const std::vector<std::string> arguments{
      "--headless", "--autoplay", "--levels", std::to_string(kLevelsPerRun), "--data-dir", dataDir.Path().string()};
  // How long a whole run takes, from the newest run left to end by itself: every few runs one is,
  // as the towers grow taller with the levels and the runs longer.
  std::chrono::microseconds wholeRun{0};
  int kills = 0;
  int killsAfterSaves = 0;
  int claims = 0;
  int levelClaimed = 0;  // the highest level a claim saved
  int levelRead = 0;     // the highest level read back
  std::int64_t coinsAboveWins = 0;
  int runs = 0;
  for (; runs < kRunsAtMost && (kills < kKills || claims < kClaims); ++runs) {
    std::vector<std::string> run = arguments;
    run.insert(run.end(), {"--seed", std::to_string(runs)});
    const KillMoment moment = NextKill(runs, wholeRun, random);
    const auto started = std::chrono::steady_clock::now();
    const ProcessResult result = RunProcessKilledAt(HUEDROP_BINARY, run, moment);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    SCOPED_TRACE(testing::Message() << "run " << runs << (result.killed ? " killed after " : " ended after ")
                                    << took.count() << " us");
    if (result.killed) {
      ++kills;
      killsAfterSaves += moment.afterOutput.empty() ? 0 : 1;
    } else {
      ASSERT_EQ(result.exitCode, 0) << result.output;
      wholeRun = took;
    }
    // A run started on what a kill left behind starts cleanly.
    ASSERT_EQ(result.output.find("[error]"), std::string::npos) << result.output;
    const std::vector<int> saved = SavedLevels(result.output);
    claims += static_cast<int>(saved.size());
    for (int level : saved) levelClaimed = std::max(levelClaimed, level);

    SavedGame game;
    ASSERT_NO_FATAL_FAILURE(ReadSavedGame(file, game));
    EXPECT_FALSE(game.unreadableKept);
    EXPECT_GE(game.level, levelClaimed);
    EXPECT_GE(game.level, levelRead);
    levelRead = std::max(levelRead, game.level);
    if (claims > 0) {
      ASSERT_TRUE(game.record.has_value());
    }
    if (game.record) {
      // The autoplayer buys nothing, so the coins never go down, and each level won brings at
      // least a win's coins: a level saved without the coins of its win would show here.
      const std::int64_t aboveWins = game.record->money - kWinCoins * game.level;
      EXPECT_GE(aboveWins, coinsAboveWins) << "level " << game.level << ", money " << game.record->money;
      coinsAboveWins = std::max(coinsAboveWins, aboveWins);
    }
    if (testing::Test::HasFailure()) break;
  }
  RecordProperty("kills", kills);
  RecordProperty("killsAfterSaves", killsAfterSaves);
  RecordProperty("claims", claims);
  RecordProperty("runs", runs);
  std::printf("%d runs, %d killed (%d just after a save), %d claims saved, level %d reached\n", runs, kills,
              killsAfterSaves, claims, levelRead);
  EXPECT_GE(kills, kKills);
  EXPECT_GE(claims, kClaims);
}

}  // namespace
