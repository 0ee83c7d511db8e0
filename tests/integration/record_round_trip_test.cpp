// The huedrop program started on saved records that the game, this version or a later one, can
// write: numbers past their fields' ranges, which it keeps at the nearest and names in one log
// line, and members a later version added, which its next save writes back in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/key_value_store.h"
#include "engine/sqlite_store.h"
#include "integration/error_lines.h"
#include "integration/process_runner.h"
#include "integration/run_report_file.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();

const std::string kClampLine = "The stored \"PlayerData\" had values out of range, kept at the nearest: ";
const std::string kTrack = R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110})";
// Where the tests' expected records hold the money the game saved.
const std::string kMoney = "{money}";

// A record as the game lays it out, with these texts for its money and its tracks.
std::string Record(const std::string& money, const std::string& tracks = kTrack + "," + kTrack + "," + kTrack) {
  return R"({"money":)" + money + R"(,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[)" + tracks +
         R"(],"allLevelComplete":false})";
}

std::string WithMoney(std::string text, std::int64_t money) {
  return text.replace(text.find(kMoney), kMoney.size(), std::to_string(money));
}

// The lines of a text that hold the part.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find(part) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

struct PlayedGame {
  std::string output;
  std::string log;
  std::string saved;  // the stored record after the run
  bool unreadableKept = false;
};

// Plays two levels headless from a data directory holding the record (none when empty): the
// first result is claimed, which saves.
PlayedGame PlayOn(const std::string& record) {
  const TempDirectory dataDir;
  const fs::path file = dataDir.Path() / "huedrop.db";
  if (!record.empty()) Engine::SqliteStore(file).SetString("PlayerData", record);
  const fs::path report = dataDir.Path() / "report.json";
  const ProcessResult result = RunHuedrop({"--headless", "--seed", "5", "--data-dir", dataDir.Path().string(),
                                           "--report", report.string(), "--autoplay", "--levels", "2"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const Engine::Json summary = ReadRunReport(report, result);
  EXPECT_EQ(summary.value("wins", 0) + summary.value("losses", 0), 2) << summary.dump();
  PlayedGame run;
  run.output = result.output;
  run.log = LogFilesText(dataDir.Path());
  Engine::SqliteStore store(file);
  run.saved = Engine::StoredText(store, "PlayerData").value_or("");
  run.unreadableKept = store.HasKey("PlayerData.unreadable");
  return run;
}

TEST(RecordRoundTrip, ASavedRecordComesBackClampedWithItsUnknownMembersInPlace) {
  // What the same play earns a new game, which starts on no coins.
  const PlayedGame newGame = PlayOn("");
  const std::int64_t earned = Engine::Json::parse(newGame.saved).value("money", std::int64_t{0});
  ASSERT_GT(earned, 0) << newGame.saved;

  struct Row {
    std::string what;
    std::string stored;
    std::int64_t money;   // what the game reads the stored money as
    std::string saved;    // the record of the game's save, kMoney standing for its money
    std::string clamped;  // the fields the one clamp line names; empty: no such line
  };
  const std::string levelZero = R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":0,"upgradeCost":-5})";
  const std::string levelOne = R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":0})";
  const std::string boosted =
      R"({"costMultiply":20,"boost":{"by":[0.25,null]},"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110,"tier":"gold"})";
  const std::string laterRecord =
      R"({"version":2,"money":100,"gems":[1,{"a":[true,null]}],"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[)" +
      boosted + "," + kTrack + "," + kTrack + R"(],"allLevelComplete":false,"pets":{"cat":{"lives":9}}})";
  const Row rows[] = {
      {"money below zero", Record("-5"), -5, Record(kMoney), ""},
      {"money one past the range", Record("2147483648"), kIntMax, Record(kMoney), "money 2147483648 -> 2147483647"},
      {"money at 2^53", Record("9007199254740992"), kIntMax, Record(kMoney), "money 9007199254740992 -> 2147483647"},
      {"money one below the range", Record("-2147483649"), kIntMin, Record(kMoney), "money -2147483649 -> -2147483648"},
      {"an upgrade level of 0 and a cost below 0", Record("10", kTrack + "," + levelZero + "," + kTrack), 10,
       Record(kMoney, kTrack + "," + levelOne + "," + kTrack),
       "playerUpgradeData[1].upgradeLevel 0 -> 1, playerUpgradeData[1].upgradeCost -5 -> 0"},
      {"steps below 0 and past the largest float",
       Record("10", R"({"costMultiply":20,"stepUpgrade":-0.5,"upgradeLevel":1,"upgradeCost":110},)" + kTrack +
                        R"(,{"costMultiply":20,"stepUpgrade":1e39,"upgradeLevel":1,"upgradeCost":110})"),
       10,
       Record(kMoney, kTrack + "," + kTrack +
                          R"(,{"costMultiply":20,"stepUpgrade":3.4028235e+38,"upgradeLevel":1,"upgradeCost":110})"),
       "playerUpgradeData[0].stepUpgrade -0.5 -> 0.0, playerUpgradeData[2].stepUpgrade 1e+39 -> 3.4028235e+38"},
      {"unknown members at the top, in a track and nested", laterRecord, 100,
       R"({"version":2,"money":{money},"gems":[1,{"a":[true,null]}],"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[)" +
           boosted + "," + kTrack + "," + kTrack + R"(],"allLevelComplete":false,"pets":{"cat":{"lives":9}}})",
       ""},
      // The game has more tracks than this record: the new ones are added after it.
      {"clamped money beside unknown members, one track",
       R"({"money":2147483648,"skin":"red","equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[)" + boosted +
           R"(],"allLevelComplete":false,"x":[]})",
       kIntMax,
       R"({"money":{money},"skin":"red","equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[)" + boosted + "," +
           kTrack + "," + kTrack + R"(],"allLevelComplete":false,"x":[]})",
       "money 2147483648 -> 2147483647"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const PlayedGame run = PlayOn(row.stored);
    const std::int64_t money = std::clamp(row.money + earned, kIntMin, kIntMax);
    EXPECT_EQ(run.saved, WithMoney(row.saved, money));
    EXPECT_FALSE(run.unreadableKept);
    EXPECT_TRUE(ErrorLines(run.output).empty()) << run.output;
    for (const std::string& text : {run.output, run.log}) {
      const std::vector<std::string> lines = LinesWith(text, "had values out of range");
      if (row.clamped.empty()) {
        EXPECT_TRUE(lines.empty()) << lines.front();
        continue;
      }
      ASSERT_EQ(lines.size(), 1u) << text;
      const std::string named = kClampLine + row.clamped;
      EXPECT_TRUE(lines[0].ends_with(named)) << lines[0];
    }
  }
}

}  // namespace
