// A kept level watched again: each level the menu offers plays from where its play began to a
// moment after its result, as it was played, with nothing of the way there heard and nothing
// of the player's read or written.
#include "app/level_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "analytics/analytics_sdks.h"
#include "analytics/event_log.h"
#include "analytics/local_publisher_sdk.h"
#include "app/watch_choices.h"
#include "engine/audio_output.h"
#include "game/game_controller.h"
#include "game/static_manager.h"
#include "integration/process_runner.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

std::map<fs::path, std::string> Contents(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path()] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return files;
}

int OneShots(const Engine::RecordingAudio& audio) {
  int plays = 0;
  for (const auto& [clip, count] : audio.PlayCounts()) plays += count;
  return plays;
}

TEST(LevelWatch, EachOfferedLevelPlaysFromItsStartToJustAfterItsResult) {
  const TempDirectory dir;
  const fs::path data = dir.Path() / "data";
  const ProcessResult run =
      RunHuedrop({"--headless", "--autoplay", "--levels", "4", "--seed", "11", "--data-dir", data.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<WatchChoice> choices = WatchChoices(data);
  ASSERT_EQ(choices.size(), 4u);  // the best, and the three other levels
  EXPECT_TRUE(choices[0].label.starts_with("BEST: LEVEL "));
  const std::map<fs::path, std::string> before = Contents(data);

  // What the player's game reports to stays as it was.
  Analytics::MemoryEventLog players;
  Analytics::LocalPublisherSdk publisher(players, [] { return 0.0f; });
  const Analytics::Sdks::Installation installed({.publisher = &publisher});
  for (const WatchChoice& choice : choices) {
    SCOPED_TRACE(choice.label);
    Engine::RecordingAudio speakers;
    LevelWatch watch(choice, speakers, [](Engine::Scene&) { return Engine::FrontEnd::Draw{}; });
    int displayFrames = 0;
    bool arrived = false;
    while (watch.Frame(1.0 / 60.0) && displayFrames < 60 * 120) {
      ++displayFrames;
      if (arrived || watch.FindingTheLevel()) continue;
      arrived = true;
      // It arrives on the level, the first of its run on its menu, with the music alone heard so far.
      EXPECT_EQ(StaticManager::levelID, choice.level.level);
      EXPECT_EQ(StaticManager::instance->gameStatus, choice.level.playFrom == 0 ? GameStatus::Menu : GameStatus::Ride);
      EXPECT_LE(OneShots(speakers), 1);
    }
    EXPECT_TRUE(arrived);
    // It ended on its own, a few seconds after the level's result, its window still showing.
    EXPECT_LT(displayFrames, 60 * 120);
    EXPECT_EQ(GameController::IsWin, choice.level.won);
    EXPECT_EQ(StaticManager::levelID, choice.level.level);
    const double playedSeconds = (choice.level.resultAt - choice.level.playFrom) / 120.0;
    EXPECT_GE(displayFrames / 60.0, playedSeconds + LevelWatch::kAfterResultSeconds - 0.1);
    EXPECT_LE(displayFrames / 60.0, playedSeconds + LevelWatch::kAfterResultSeconds + 1.0);
    EXPECT_GT(OneShots(speakers), 1);  // its own sounds are heard
  }
  EXPECT_TRUE(players.Events().empty());
  EXPECT_EQ(Contents(data), before);
}

}  // namespace
