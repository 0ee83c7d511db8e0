// `huedrop --stats` reads back exactly what the analytics reported into a data directory.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "analytics/analytics_sdks.h"
#include "analytics/event_log.h"
#include "analytics/level_length_timer.h"
#include "analytics/local_facebook_sdk.h"
#include "analytics/local_publisher_sdk.h"
#include "analytics/sqlite_event_log.h"
#include "analytics/statlane_manager.h"
#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/json.h"
#include "engine/scene.h"
#include "engine/sqlite_store.h"
#include "integration/process_runner.h"
#include "support/file_text.h"
#include "support/temp_directory.h"

namespace {

using Vantor::Scripts::Statlane::LevelLengthTimer;
using Vantor::Scripts::Statlane::StatlaneManager;

// Reports of one run of the game into the data directory, through the local SDKs.
void Play(const TempDirectory& dir, void (*reports)()) {
  // The order of these locals matters: they are destroyed in reverse, so the installation goes
  // before the SDKs it points to, the SDKs before the log they write to, and the log before the
  // store whose connection it uses.
  Engine::SqliteStore store(dir.Path() / "huedrop.db");
  Analytics::SqliteEventLog log(store.Connection());
  Analytics::LocalPublisherSdk publisher(log, [] { return LevelLengthTimer::Value; });
  Analytics::LocalFacebookSdk facebook(log);
  const Analytics::Sdks::Installation sdks({.publisher = &publisher, .facebook = &facebook});
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  // Class state outlives a scene within one process, so it is cleared here to make each call start
  // as a newly launched game would.
  StatlaneManager::ResetClassState();
  Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
  scene.CreateGameObject("Analytics")->AddComponent<StatlaneManager>();
  reports();
  StatlaneManager::ResetClassState();
}

TEST(Stats, AnEmptyOrMissingDataDirectorySaysSoAndCreatesNothing) {
  const TempDirectory dir;
  // The first folder exists but is empty, the second does not exist; both count as nothing played,
  // which is a success and not an error.
  for (const std::filesystem::path& dataDir : {dir.Path(), dir.Path() / "not played here"}) {
    const ProcessResult result = RunHuedrop({"--stats", "--data-dir", dataDir.string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("Nothing played yet"), std::string::npos) << result.output;
  }
  // One check covers both cases, since a database in the first folder or the creation of the
  // second would leave an entry here.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(Stats, ShowsTheStartsWinsAndFailuresMadeOverTwoRunsWithTheCounters) {
  const TempDirectory dir;
  Play(dir, [] {
    StatlaneManager::LevelStart(0, "default", "easy");
    StatlaneManager::LevelFailed(0, 0);
    StatlaneManager::LevelStart(0, "default", "easy");
    StatlaneManager::LevelWin(0);
  });
  // This opens the same database again, so the totals below come out right only if the second run
  // adds to the first.
  Play(dir, [] {
    StatlaneManager::LevelStart(1, "default", "easy");
    // The win is expected in the row of level 1 although 0 is passed, so the row follows the level
    // started last and not this argument.
    StatlaneManager::LevelWin(0);
    // A start with no result after it gives level 12 a dash instead of a win rate.
    StatlaneManager::LevelStart(12, "default", "easy");
  });
  const ProcessResult result = RunHuedrop({"--stats", "--data-dir", dir.Path().string()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The win rate divides wins by results, not by starts: level 0 has 1 of 2, or 50%, and the total
  // is 2 of 3, or 67%, although there were 4 starts. The second start of level 0 is a replay, so
  // only 3 starts are of a new level number.
  const std::string table =
      "   Level   Starts    Wins  Failures  Win rate\n"
      "       0        2       1         1       50%\n"
      "       1        1       1         0      100%\n"
      "      12        1       0         0         -\n"
      "     All        4       2         1       67%\n"
      "\n"
      "Median level time: 0 s over 3 results\n"
      "Levels started, replays included: 4\n"
      "Starts of a new level number: 3\n"
      "Last level number started: 12\n";
  EXPECT_NE(result.output.find(table), std::string::npos) << result.output;
}

TEST(Stats, AfterAnAutoplayedRunTheyShowTheStartsWinsAndFailuresOfItsReport) {
  const TempDirectory dir;
  const std::string report = (dir.Path() / "report.json").string();
  ASSERT_EQ(RunHuedrop({"--headless", "--autoplay", "--levels", "6", "--seed", "2", "--data-dir", dir.Path().string(),
                        "--report", report})
                .exitCode,
            0);
  std::ifstream file(report);
  const Engine::Json run = Engine::Json::parse(file);
  // Looking leaves the folder as it was: no file added, none changed.
  const auto folder = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
      // Keyed by relative path with the whole content as value, so comparing two maps shows an
      // added, removed or altered file.
      if (entry.is_regular_file()) files[entry.path().lexically_relative(dir.Path()).string()] = FileText(entry.path());
    }
    return files;
  };
  const auto before = folder();
  const ProcessResult result = RunHuedrop({"--stats", "--data-dir", dir.Path().string()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(folder(), before);
  // A win is reported when play resumes from its window, so the last one, left unclaimed, is not
  // counted yet; a failure is reported when its window shows.
  const int wins = run["wins"].get<int>() - (run["state"] == "won" ? 1 : 0);
  const int losses = run["losses"];
  // The widths repeat the table's columns, and the win rate is left off because a match on the
  // front of the row is enough. With 4 wins, 2 losses and the last win unclaimed, the row must
  // read 6, 3 and 2.
  const std::string all = fmt::format("{:>8}  {:>7}  {:>6}  {:>8}", "All", 6, wins, losses);
  EXPECT_NE(result.output.find(all), std::string::npos) << all << "\n" << result.output;
  EXPECT_NE(result.output.find("Levels started, replays included: 6\n"), std::string::npos) << result.output;
  // An unclaimed win has not yet moved levelID on, so it still names the level started last.
  EXPECT_NE(result.output.find("Last level number started: " + std::to_string(run["levelID"].get<int>()) + "\n"),
            std::string::npos)
      << result.output;
}

TEST(Stats, AFileThatIsNotADatabaseIsReportedAndNotTouched) {
  const TempDirectory dir;
  const std::string garbage = "this is not a database, and it stays as it is\n";
  { std::ofstream(dir.Path() / "huedrop.db") << garbage; }
  // The stream above is closed at the end of its own statement, so the text is on disk before the
  // game opens the file.
  const ProcessResult result = RunHuedrop({"--stats", "--data-dir", dir.Path().string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("huedrop.db"), std::string::npos) << result.output;
  std::ifstream file(dir.Path() / "huedrop.db");
  // Stream buffer iterators skip no whitespace, so the comparison covers every byte, the final
  // newline included.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), garbage);
}

}  // namespace
