// The huedrop program started on saved games and assets that are damaged or were written by
// something else: each time it starts, names the problem in one log line, keeps any text it cannot
// read, and plays.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/headless_session.h"
#include "engine/audio_output.h"
#include "engine/front_end.h"
#include "engine/haptics.h"
#include "engine/json.h"
#include "engine/key_value_store.h"
#include "engine/log_capture.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sqlite_store.h"
#include "engine/time.h"
#include "engine/ui/label.h"
#include "game/player_data.h"
#include "game/player_data_json.h"
#include "integration/error_lines.h"
#include "integration/process_runner.h"
#include "integration/read_only_folder.h"
#include "integration/run_report_file.h"
#include "platform/headless/headless_driver.h"
#include "scene/game_scene.h"
#include "support/file_text.h"
#include "support/scoped_variable.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();

// A value put in the store's table as another program could: a whole number of any size, a
// text, or SQL's NULL.
using Value = std::variant<std::int64_t, std::string, std::monostate>;

struct Stored {
  std::string key;
  Value value;
};

void Put(const fs::path& file, const std::vector<Stored>& values) {
  Engine::SqliteStore store(file);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(store.Connection(), "INSERT OR REPLACE INTO key_values VALUES(?1, ?2, ?3)", -1, &insert,
                               nullptr),
            SQLITE_OK);
  for (const Stored& stored : values) {
    sqlite3_bind_text(insert, 1, stored.key.data(), static_cast<int>(stored.key.size()), SQLITE_TRANSIENT);
    if (const auto* number = std::get_if<std::int64_t>(&stored.value)) sqlite3_bind_int64(insert, 2, *number);
    if (const auto* text = std::get_if<std::string>(&stored.value)) {
      sqlite3_bind_text(insert, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    }
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << stored.key;
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
}

// Checks that the output names one problem, in a line holding `problem`, or none when it is empty.
void ExpectOneProblemLine(const std::vector<std::string>& lines, const std::string& problem) {
  if (problem.empty()) {
    EXPECT_TRUE(lines.empty()) << lines.front();
    return;
  }
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
  EXPECT_NE(lines[0].find(problem), std::string::npos) << lines[0];
}

std::string ValidRecord() {
  PlayerData data;
  data.money = 1200;
  data.playerUpgradeData.assign(3, PlayerUpgradeData{});
  data.playerUpgradeData[0].Upgrade();
  return PlayerDataToJson(data);
}

struct HostileCase {
  std::string what;
  std::vector<Stored> stored;  // put in the store before the run
  std::string problem;         // in the one line naming it; empty: nothing is wrong
  std::vector<std::pair<std::string, std::string>> keptAfter = {};  // texts the store holds after the run
  std::vector<std::string> absentAfter = {};                        // keys the store does not hold after the run
  std::vector<std::string> arguments = {"--autoplay", "--levels", "2"};
};

// Runs the game headless on a data directory prepared by the case and checks what every run of
// this file needs: a clean exit, the one line, the results, and a store that reads back.
class HostileSave : public ::testing::Test {
 protected:
  Engine::Json Run(const fs::path& dataDir, const std::vector<std::string>& extra, std::string& output) {
    const fs::path report = reports.Path() / "report.json";
    fs::remove(report);
    std::vector<std::string> arguments{"--headless", "--seed",       "5", "--data-dir", dataDir.string(),
                                       "--report",   report.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const ProcessResult result = RunHuedrop(arguments);
    output = result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return ReadRunReport(report, result);
  }

  void RunCases(const std::vector<HostileCase>& cases) {
    for (const HostileCase& c : cases) {
      SCOPED_TRACE(c.what);
      const TempDirectory dataDir;
      const fs::path file = dataDir.Path() / "huedrop.db";
      Put(file, c.stored);
      std::string output;
      const Engine::Json report = Run(dataDir.Path(), c.arguments, output);
      const std::vector<std::string> problems = ProblemLines(output);
      ExpectOneProblemLine(problems, c.problem);
      int errorLines = 0;
      for (const std::string& line : problems) errorLines += line.find("[error]") != std::string::npos ? 1 : 0;
      EXPECT_EQ(report.value("errors", -1), errorLines);
      ExpectPlayed(report, c.arguments);

      Engine::SqliteStore store(file);
      for (const auto& [key, text] : c.keptAfter) EXPECT_EQ(Engine::StoredText(store, key), text) << key;
      for (const std::string& key : c.absentAfter) EXPECT_FALSE(store.HasKey(key)) << key;
      // The first result was claimed: the game saved a record of its own, which reads back.
      if (report.value("wins", 0) + report.value("losses", 0) == 2) {
        PlayerData saved;
        const PlayerDataReadResult read = PlayerDataFromJson(store.GetString("PlayerData"), saved);
        EXPECT_TRUE(read.accepted) << read.reason;
        EXPECT_GE(Engine::StoredInt(store, "LevelID").value_or(-1), 0);
      }
    }
  }

  // A run to two results reports both; a run of some frames breaks blocks.
  static void ExpectPlayed(const Engine::Json& report, const std::vector<std::string>& arguments) {
    if (arguments.size() >= 3 && arguments[1] == "--levels") {
      EXPECT_EQ(report.value("wins", 0) + report.value("losses", 0), std::stoi(arguments[2])) << report.dump();
    } else {
      EXPECT_GT(report.value("destroyedBlocks", 0), 0) << report.dump();
    }
  }

  TempDirectory reports;
};

const std::string kUnreadable = "\"PlayerData\" cannot be read";
const std::string kKept = "PlayerData.unreadable";

// A record that cannot be read is kept whole, byte for byte, and the game plays on a new one.
HostileCase Unreadable(std::string what, std::string text) {
  return {std::move(what), {{"PlayerData", text}}, kUnreadable, {{kKept, text}}, {kKept + ".2"}};
}

TEST_F(HostileSave, RecordsThatAreNotJsonOrNotARecordAreKeptAside) {
  const std::string valid = ValidRecord();
  std::string nested(100000, '[');
  nested += std::string(100000, ']');
  RunCases({
      Unreadable("garbage", "this is not a record at all"),
      Unreadable("cut in half", valid.substr(0, valid.size() / 2)),
      Unreadable("cut before its last brace", valid.substr(0, valid.size() - 1)),
      Unreadable("NUL bytes and bytes that are not UTF-8", "{\"money\":1\0\xff\xfe}"s),
      Unreadable("a list for the record", "[1,2,3]"),
      Unreadable("a number for the record", "42"),
      Unreadable("lists nested a hundred thousand deep", nested),
      Unreadable("a text for a number", R"({"money":"lots"})"),
      Unreadable("null for a number", R"({"money":null})"),
      Unreadable("a fraction for a whole number", R"({"money":1.5})"),
      Unreadable("a number for true or false", R"({"allLevelComplete":1})"),
      Unreadable("an object for the tracks", R"({"playerUpgradeData":{}})"),
      Unreadable("a number for a track", R"({"playerUpgradeData":[7]})"),
      Unreadable("a text for a fraction", R"({"playerUpgradeData":[{"stepUpgrade":"x"}]})"),
      Unreadable("a huge text in a field", "{\"money\":\"" + std::string(5 << 20, 'x') + "\"}"),
      {"an empty text", {{"PlayerData", std::string()}}, kUnreadable, {}, {kKept}},
      {"SQL's NULL", {{"PlayerData", std::monostate{}}}, kUnreadable, {}, {kKept}},
      // Something that is not text is kept as its digits.
      {"a whole number in the store", {{"PlayerData", std::int64_t{42}}}, kUnreadable, {{kKept, "42"}}, {}},
  });
}

TEST_F(HostileSave, AnEarlierKeptRecordIsNeverWrittenOver) {
  RunCases({
      {"another unreadable text",
       {{kKept, "older"}, {"PlayerData", "newer"}},
       "\"PlayerData.unreadable.2\"",
       {{kKept, "older"}, {kKept + ".2", "newer"}},
       {kKept + ".3"}},
      {"the same text again",
       {{kKept, "older"}, {"PlayerData", "older"}},
       "\"PlayerData.unreadable\"",
       {{kKept, "older"}},
       {kKept + ".2"}},
      {"nothing to keep",
       {{kKept, "older"}, {"PlayerData", std::string()}},
       kUnreadable,
       {{kKept, "older"}},
       {kKept + ".2"}},
      {"a number to keep",
       {{kKept, "older"}, {"PlayerData", std::int64_t{7}}},
       "\"PlayerData.unreadable.2\"",
       {{kKept, "older"}, {kKept + ".2", "7"}},
       {}},
  });
}

// A number past what its field holds is kept at the nearest end it holds, named in one line.
HostileCase Clamped(std::string what, std::string text, const std::string& field) {
  return {std::move(what),
          {{"PlayerData", std::move(text)}},
          "\"PlayerData\" had values out of range, kept at the nearest: " + field + " ",
          {},
          {kKept}};
}

TEST_F(HostileSave, NumbersOutsideWhatEveryFieldCanHoldAreClampedAndOthersRefused) {
  // Whole numbers past 32 bits either way and past 64 bits; far past what a float holds.
  const std::vector<std::string> pastInt{"2147483648", "-2147483649", "18446744073709551616", "1e39"};
  const std::vector<std::string> pastFloat{"1e39", "-1e39"};
  // A fraction for a whole number, a text for a number: not numbers the game writes.
  const std::vector<std::string> notInt{"2.5"};
  const std::vector<std::string> notFloat{"\"0.02\""};
  struct Field {
    std::string name;
    bool inTrack;
    std::vector<std::string> numbers;
  };
  // Counts, costs and the step cannot go below zero, nor the upgrade level below one.
  const Field fields[] = {
      {"money", false, {}},           {"equippedHatID", false, {}},     {"equippedWeaponID", false, {}},
      {"costMultiply", true, {"-1"}}, {"stepUpgrade", true, {"-0.02"}}, {"upgradeLevel", true, {"0", "-1"}},
      {"upgradeCost", true, {"-1"}}};
  std::vector<HostileCase> cases;
  for (const Field& field : fields) {
    const bool isFloat = field.name == "stepUpgrade";
    std::vector<std::string> numbers = isFloat ? pastFloat : pastInt;
    numbers.insert(numbers.end(), field.numbers.begin(), field.numbers.end());
    const auto record = [&](const std::string& number) {
      const std::string pair = "\"" + field.name + "\":" + number;
      return field.inTrack ? R"({"money":5,"playerUpgradeData":[{)" + pair + "}]}" : "{" + pair + "}";
    };
    const std::string named = field.inTrack ? "playerUpgradeData[0]." + field.name : field.name;
    for (const std::string& number : numbers) {
      cases.push_back(Clamped(field.name + " " + number, record(number), named));
    }
    for (const std::string& number : isFloat ? notFloat : notInt) {
      cases.push_back(Unreadable(field.name + " " + number, record(number)));
    }
  }
  // Money below zero is a game's own: spending has no lower bound.
  cases.push_back({"money -1", {{"PlayerData", R"({"money":-1})"}}, "", {}, {kKept}});
  RunCases(cases);
}

TEST_F(HostileSave, TheLargestNumbersEveryFieldCanHoldArePlayedWith) {
  PlayerData extreme;
  extreme.money = std::numeric_limits<int>::max();
  extreme.equippedHatID = std::numeric_limits<int>::min();
  extreme.equippedWeaponID = std::numeric_limits<int>::max();
  PlayerUpgradeData track;
  track.costMultiply = std::numeric_limits<int>::max();
  track.stepUpgrade = std::numeric_limits<float>::max();
  track.upgradeLevel = std::numeric_limits<int>::max();
  track.upgradeCost = std::numeric_limits<int>::max();
  extreme.playerUpgradeData.assign(3, track);
  extreme.allLevelComplete = true;
  // A win adds its coins to money already at the largest, which stays there: the game's save is
  // the record it read.
  const std::string text = PlayerDataToJson(extreme);
  RunCases({{"every field at its end", {{"PlayerData", text}}, "", {{"PlayerData", text}}, {kKept}}});
}

TEST_F(HostileSave, LevelNumbersAndSettingsOfAnyValue) {
  const std::vector<std::string> someFrames{"--autoplay", "--frames", "900"};
  const std::string largest = "builds the largest tower";
  const std::string settingOn = "is neither 0 nor 1; the setting is on";
  std::vector<HostileCase> cases = {
      {"level -1", {{"LevelID", std::int64_t{-1}}}, "\"LevelID\" -1 is negative"},
      {"the lowest level", {{"LevelID", kIntMin}}, "is negative"},
      {"a level below 32 bits", {{"LevelID", std::int64_t{-1} << 40}}, "is negative"},
      {"the highest level", {{"LevelID", kIntMax}}, largest, {}, {}, someFrames},
      {"a level past 32 bits", {{"LevelID", std::int64_t{1} << 40}}, largest, {}, {}, someFrames},
      {"a level in text", {{"LevelID", "12"}}, "\"LevelID\" cannot be read", {{"LevelID.unreadable", "12"}}},
      {"an empty level", {{"LevelID", std::string()}}, "\"LevelID\" cannot be read", {}, {"LevelID.unreadable"}},
      {"a level of NULL", {{"LevelID", std::monostate{}}}, "\"LevelID\" cannot be read", {}, {"LevelID.unreadable"}},
      // Counters only count; any value goes on counting from where it is.
      {"counters at the ends",
       {{"Analytics_TotalLevelStartCounter", kIntMax},
        {"Analytics_LevelIncrementalNumber", kIntMin},
        {"Analytics_LevelPreviousNumber", std::int64_t{1} << 40}},
       ""},
      {"counters in text", {{"Analytics_TotalLevelStartCounter", "many"}, {"Analytics_LevelPreviousNumber", ""}}, ""},
  };
  for (const char* key : {"Sound", "Vibro"}) {
    for (const Value& odd :
         {Value{std::int64_t{2}}, Value{std::int64_t{-1}}, Value{kIntMax}, Value{std::int64_t{1} << 40},
          Value{std::string("on")}, Value{std::string()}, Value{std::monostate{}}}) {
      HostileCase c{std::string(key) + " " + testing::PrintToString(odd),
                    {{key, odd}},
                    "\"" + std::string(key) + "\" " + settingOn};
      cases.push_back(std::move(c));
    }
  }
  RunCases(cases);
}

TEST_F(HostileSave, OddSettingsLeaveSoundAndVibrationOn) {
  for (const Value& odd : {Value{std::string("off")}, Value{std::int64_t{2}}}) {
    SCOPED_TRACE(testing::PrintToString(odd));
    const TempDirectory dataDir;
    Put(dataDir.Path() / "huedrop.db", {{"Sound", odd}, {"Vibro", odd}});
    std::string output;
    const Engine::Json report = Run(dataDir.Path(), {"--autoplay", "--levels", "1"}, output);
    EXPECT_EQ(ProblemLines(output).size(), 2u) << output;
    EXPECT_GT(report["sounds"].value("Block Break", 0), 0) << report.dump();
    EXPECT_GT(report["haptics"].value("HeavyImpact", 0), 0) << report.dump();
    // The value stays as it was until the player switches it.
    Engine::SqliteStore store(dataDir.Path() / "huedrop.db");
    for (const char* key : {"Sound", "Vibro"}) {
      if (const auto* text = std::get_if<std::string>(&odd)) {
        EXPECT_EQ(Engine::StoredText(store, key), *text);
      }
      if (const auto* number = std::get_if<std::int64_t>(&odd)) {
        EXPECT_EQ(Engine::StoredInt(store, key), *number);
      }
    }
  }
}

// Files in the data directory that are not the game's store.
TEST_F(HostileSave, AStoreFileThatCannotBeUsedIsLeftAsItIs) {
  // A played game's file, to cut short.
  const TempDirectory played;
  std::string output;
  Run(played.Path(), {"--autoplay", "--levels", "3"}, output);
  const std::string database = FileText(played.Path() / "huedrop.db");
  ASSERT_GT(database.size(), 8192u);
  struct Case {
    std::string what;
    std::string contents;
  };
  const Case cases[] = {
      {"not SQLite", "this is not an SQLite file, just some text that happens to be here\n"},
      {"NUL bytes", std::string(4096, '\0')},
      {"cut in its header", database.substr(0, 50)},
      {"cut after its first page", database.substr(0, 4096 + 100)},
      {"cut in half", database.substr(0, database.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDirectory dataDir;
    const fs::path file = dataDir.Path() / "huedrop.db";
    std::ofstream(file, std::ios::binary) << c.contents;
    const Engine::Json report = Run(dataDir.Path(), {"--autoplay", "--levels", "1"}, output);
    ExpectOneProblemLine(ProblemLines(output), "as the game's store");
    EXPECT_EQ(report.value("wins", 0) + report.value("losses", 0), 1);
    EXPECT_EQ(report.value("errors", -1), 1);
    EXPECT_EQ(FileText(file), c.contents);
  }
}

TEST_F(HostileSave, ADamagedLogOfUnfinishedWritesIsPassedOver) {
  // A game saved on level 3 and a write-ahead log beside it that is garbage.
  const TempDirectory dataDir;
  Put(dataDir.Path() / "huedrop.db", {{"LevelID", std::int64_t{3}}, {"PlayerData", ValidRecord()}});
  std::ofstream(dataDir.Path() / "huedrop.db-wal", std::ios::binary) << std::string(10000, '\x5a');
  std::string output;
  const Engine::Json report = Run(dataDir.Path(), {"--autoplay", "--levels", "1"}, output);
  ExpectOneProblemLine(ProblemLines(output), "");
  EXPECT_EQ(report.value("levelID", -1), 3);
  EXPECT_GE(report.value("money", -1), 1200);
}

TEST_F(HostileSave, AReadOnlyDataDirectoryIsPlayedFromAndLeftAsItWas) {
  const std::optional<ReadOnlyFolderWay> way = ReadOnlyFolderWayHere();
  if (!way) GTEST_SKIP() << kNoReadOnlyFolderWay;
  const TempDirectory dataDir;
  std::string output;
  Run(dataDir.Path(), {"--autoplay", "--levels", "2"}, output);
  const std::string before = FileText(dataDir.Path() / "huedrop.db");
  // The folder is read-only for the whole of the second run, and writable again after it.
  const fs::path report = reports.Path() / "report.json";
  const fs::path outputFile = reports.Path() / "output.txt";
  fs::remove(report);
  const std::string script = way->makeReadOnly +
                             "\n\"$0\" --headless --seed 5 --data-dir \"$1\" --report \"$2\" --autoplay --levels 1 "
                             ">\"$3\" 2>&1; status=$?\n" +
                             way->makeWritable + "\nexit $status";
  const ProcessResult run =
      way->RunScript(script, {HUEDROP_BINARY, dataDir.Path().string(), report.string(), outputFile.string()});
  const ProcessResult game{run.exitCode, false, FileText(outputFile)};
  ASSERT_EQ(game.exitCode, 0) << run.output << game.output;
  const Engine::Json played = ReadRunReport(report, game);
  // Nothing in the folder can be written: the saved game, the log and the replay are each named once.
  const std::vector<std::string> problems = ProblemLines(game.output);
  EXPECT_EQ(problems.size(), 3u) << testing::PrintToString(problems);
  for (const std::string& problem : {"huedrop.db cannot be opened for writing"s, "huedrop.log cannot be written"s,
                                     "This run's replay cannot be kept"s}) {
    EXPECT_EQ(std::ranges::count_if(problems,
                                    [&](const std::string& line) { return line.find(problem) != std::string::npos; }),
              1)
        << problem << " in " << testing::PrintToString(problems);
  }
  // The replay's line says why, as the system gave it.
  for (const std::string& line : problems) {
    if (line.find("This run's replay cannot be kept") == std::string::npos) continue;
    EXPECT_TRUE(line.ends_with("Read-only file system") || line.ends_with("Permission denied")) << line;
  }
  EXPECT_EQ(played.value("wins", 0) + played.value("losses", 0), 1);
  EXPECT_GE(played.value("levelID", 0), 1) << "the saved game was not read";
  EXPECT_GE(played.value("saveFailures", 0), 1);
  EXPECT_EQ(FileText(dataDir.Path() / "huedrop.db"), before);
}

// The window's run under Xvfb, as the render tests do, with a fontconfig that knows no fonts.
TEST_F(HostileSave, WithoutTheFontTheWindowPlaysWithoutLabels) {
  const ScopedNoLeakCheck windowMemory;
  const fs::path config = reports.Path() / "fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig/>\n";
  const ScopedVariable noFonts("FONTCONFIG_FILE", config.string());
  const TempDirectory dataDir;
  const fs::path report = reports.Path() / "report.json";
  const fs::path shot = reports.Path() / "shot.png";
  const ProcessResult result = RunProcess(
      "/usr/bin/xvfb-run", {"-a", HUEDROP_BINARY, "--screenshot", shot.string(), "--window", "320x480", "--autoplay",
                            "--levels", "1", "--data-dir", dataDir.Path().string(), "--report", report.string()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  ExpectOneProblemLine(ProblemLines(result.output), "font DejaVu Sans Bold not found");
  std::ifstream file(report);
  ASSERT_TRUE(file) << result.output;
  const Engine::Json summary = Engine::Json::parse(file);
  EXPECT_EQ(summary.value("wins", 0) + summary.value("losses", 0), 1);
  EXPECT_TRUE(fs::exists(shot));
}

// The rivals' names text, given to the scene in the test's own process, and a level played.
struct NamesRun {
  std::vector<std::string> problems;
  std::vector<std::string> rivals;  // the names on the menu's bars
  int results = 0;
};

NamesRun PlayWithNames(const std::string& text) {
  NamesRun run;
  Engine::LogCapture log;
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Random::InitState(3);
  Engine::Time::Reset();
  {
    Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
    GameSceneOptions options;
    options.usernamesText = text;
    BuildGameScene(scene, options);
    for (const auto& object : scene.Objects()) {
      if (object->Name() != "Rival") continue;
      for (Engine::Transform* child : object->GetTransform().Children()) {
        if (auto* name = child->GetGameObject().GetComponent<Engine::UI::Label>()) run.rivals.push_back(name->Text());
      }
    }
    HeadlessSession::Settings settings;
    settings.frames = 120 * 120;
    settings.levels = 1;
    settings.autoplay = true;
    Engine::FrontEnd host(scene);
    HeadlessSession session(host, std::move(settings));
    session.Run();
    run.results = session.Levels().Wins() + session.Levels().Losses();
  }
  for (const Engine::LogLine& line : log.Lines()) {
    if (line.level >= Engine::LogLevel::Warning) run.problems.push_back(line.message);
  }
  Engine::Time::Reset();
  return run;
}

// The lines of a text without their line ends that are names, each as a rival's bar holds it.
std::set<std::string> Lines(const std::string& text) {
  std::set<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); start <= text.size(); end = text.find('\n', start)) {
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool shown = !line.empty() && line.find_first_of("\0\t\r"s) == std::string::npos;
    if (shown) lines.insert(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST(HostileNames, AnyNamesTextGivesAMenuOfNamesAndALevelToPlay) {
  const std::string good = "PixelPanda\nMira_K\r\nZoomZoe\n";
  std::string manyNames;
  while (manyNames.size() < (5u << 20)) manyNames += "Rival" + std::to_string(manyNames.size()) + "\n";
  const std::string noNames = "holds no names";
  const std::string damaged = "is damaged";
  struct Case {
    std::string what;
    std::string text;
    std::string problem;
    bool rivalsShown;
  };
  const Case cases[] = {
      {"names", good, "", true},
      {"five megabytes of names", manyNames, "", true},
      {"empty", "", noNames, false},
      {"line ends only", std::string(1 << 20, '\n'), noNames, false},
      {"five megabytes without a line end", std::string(5 << 20, 'n'), noNames + " (lines longer than 32 bytes", false},
      {"NUL bytes only", std::string(5 << 20, '\0'), noNames, false},
      {"a very long line among names", good + std::string(1 << 20, 'n') + "\n" + good, damaged, true},
      {"NUL bytes in a name", good + "Zo\0e\n"s + good, damaged, true},
      {"bytes that are not UTF-8", "\xff\xfe\xfd\n" + good, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NamesRun run = PlayWithNames(c.text);
    ExpectOneProblemLine(run.problems, c.problem);
    EXPECT_EQ(run.results, 1);
    EXPECT_EQ(run.rivals.empty(), !c.rivalsShown);
    const std::set<std::string> lines = Lines(c.text);
    for (const std::string& name : run.rivals) {
      EXPECT_LE(name.size(), 32u) << name.substr(0, 40);
      EXPECT_TRUE(lines.count(name)) << name.substr(0, 40);
    }
  }
}

}  // namespace
