// A run recorded as the page records it, its levels noted against the recorder's count of frames
// after each fixed frame: each level kept from it watches from where its play began to its result.
#include "app/level_notes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "app/autoplayer.h"
#include "app/level_watch.h"
#include "app/replay_files.h"
#include "app/watch_choices.h"
#include "engine/audio_output.h"
#include "engine/front_end.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/replay_recorder.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/game_controller.h"
#include "game/static_manager.h"
#include "platform/headless/headless_driver.h"
#include "scene/game_scene.h"
#include "scene/replay_start.h"
#include "support/temp_directory.h"

namespace {

constexpr std::uint64_t kSeed = 7;
constexpr int kLevels = 3;

// The autoplayer plays levels through the front end; the run's replay is kept in `dataDir` with
// the notes' summary, and the notes are given back.
LevelNotes PlayAndKeep(const std::filesystem::path& dataDir) {
  Engine::MemoryStore saved;
  Engine::FirstReadStore store(saved);
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Random::InitState(kSeed);
  Engine::Time::Reset();
  LevelNotes notes;
  Engine::ReplayRecorder recorder;
  {
    Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
    BuildGameScene(scene, GameSceneOptions{});
    Engine::FrontEnd host(scene);
    host.Record(&recorder);
    host.SetScreen({720.0f, 1280.0f, 720, 1280});
    Autoplayer player;
    for (int frame = 0; frame < 120 * 600 && notes.PlayedLevels().size() < kLevels; ++frame) {
      player.BeforeFrame(host);
      host.Frame(Headless::kFrameTime, [&] { notes.AfterFixedFrame(recorder.Frames().Count() - 1); });
    }
  }
  Engine::Replay start = ReplayStart(kSeed, GameSceneOptions{}, store.FirstValues());
  start.summary = notes.Summary();
  EXPECT_FALSE(KeepReplay(dataDir, start, recorder.Frames(), std::chrono::system_clock::now()).empty());
  Engine::Time::Reset();
  return notes;
}

TEST(LevelNotes, EachLevelNotedOnARecordedRunWatchesFromItsStartToItsResult) {
  const TempDirectory dir;
  const LevelNotes notes = PlayAndKeep(dir.Path());
  ASSERT_EQ(notes.PlayedLevels().size(), static_cast<std::size_t>(kLevels));
  EXPECT_EQ(notes.Wins() + notes.Losses(), kLevels);
  // Each result's tower was built for it, and the last result's window is left showing.
  EXPECT_EQ(notes.LevelsBegun(), kLevels);
  for (std::size_t i = 1; i < notes.PlayedLevels().size(); ++i) {
    EXPECT_GT(notes.PlayedLevels()[i].playFrom, notes.PlayedLevels()[i - 1].resultAt);
  }

  const std::vector<WatchChoice> choices = WatchChoices(dir.Path());
  ASSERT_FALSE(choices.empty());
  for (const WatchChoice& choice : choices) {
    SCOPED_TRACE(choice.label);
    Engine::RecordingAudio speakers;
    LevelWatch watch(choice, speakers, [](Engine::Scene&) { return Engine::FrontEnd::Draw{}; });
    std::optional<int> arrivedOn;
    std::optional<GameStatus> arrivedIn;
    int displayFrames = 0;
    while (watch.Frame(1.0 / 60.0) && displayFrames < 60 * 300) {
      ++displayFrames;
      if (arrivedOn || watch.FindingTheLevel()) continue;
      arrivedOn = StaticManager::levelID;
      arrivedIn = StaticManager::instance->gameStatus;
    }
    EXPECT_EQ(arrivedOn, choice.level.level);
    // The first level of the run is seen from its menu, every later one from its start.
    EXPECT_EQ(arrivedIn, choice.level == notes.PlayedLevels().front() ? GameStatus::Menu : GameStatus::Ride);
    EXPECT_EQ(GameController::IsWin, choice.level.won);
    EXPECT_EQ(StaticManager::levelID, choice.level.level);
  }
  Engine::Time::Reset();
}

}  // namespace
