#include "engine/replay_pace.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/audio_output.h"
#include "engine/front_end.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace {

// Recorded frames of these times, played through the pace one display frame at a time.
struct Recorded {
  std::vector<float> seconds;
  std::size_t next = 0;

  int Display(Engine::ReplayPace& pace, double elapsed, int steps = 0) {
    return pace.Play(
        elapsed, steps,
        [this]() -> std::optional<float> {
          if (next == seconds.size()) return std::nullopt;
          return seconds[next];
        },
        [this] { ++next; });
  }
};

TEST(ReplayPace, PlaysTheFramesItsRealTimeCoversAtTheChosenSpeed) {
  struct Case {
    int speedSteps;
    double displaySeconds;
    std::vector<int> playedEachDisplayFrame;
  };
  // Recorded at 60 a second, shown at 30, 60 and 120 a second.
  const std::vector<Case> cases{
      {0, 1.0 / 30, {2, 2, 2, 2}},  {0, 1.0 / 60, {1, 1, 1, 1}},  {0, 1.0 / 120, {0, 1, 0, 1}},
      {1, 1.0 / 60, {2, 2, 2, 2}},  {3, 1.0 / 60, {8, 8, 8, 8}},  {-1, 1.0 / 60, {0, 1, 0, 1}},
      {-2, 1.0 / 60, {0, 0, 0, 1}}, {-9, 1.0 / 60, {0, 0, 0, 1}},  // no slower than a quarter
      {9, 1.0 / 60, {8, 8, 8, 8}},                                 // no faster than eight times
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speedSteps << " steps, display frames of " << c.displaySeconds);
    Engine::ReplayPace pace;
    pace.ChangeSpeed(c.speedSteps);
    // A hair over a 60th, as a measured clock gives it.
    Recorded run{std::vector<float>(100, 1.0f / 60.0f - 1e-6f)};
    std::vector<int> played;
    for (std::size_t i = 0; i < c.playedEachDisplayFrame.size(); ++i)
      played.push_back(run.Display(pace, c.displaySeconds));
    EXPECT_EQ(played, c.playedEachDisplayFrame);
  }
}

TEST(ReplayPace, StandsStillWhilePausedStepsAsAskedAndPlaysOnFromNow) {
  Engine::ReplayPace pace;
  Recorded run{std::vector<float>(10, 0.1f)};
  pace.SetPaused(true);
  EXPECT_EQ(run.Display(pace, 5.0), 0);
  EXPECT_EQ(run.Display(pace, 5.0, 3), 3);
  pace.SetPaused(false);
  // The five seconds stood still are not owed.
  EXPECT_EQ(run.Display(pace, 0.15), 1);
  EXPECT_EQ(run.next, 4u);
  // Past the last frame there is nothing to play or step.
  EXPECT_EQ(run.Display(pace, 60.0), 6);
  pace.SetPaused(true);
  EXPECT_EQ(run.Display(pace, 0.0, 2), 0);
}

TEST(ReplayPace, AFrameFarBehindPlaysAtMostItsShareAndGoesOnFromThere) {
  Engine::ReplayPace pace;
  Recorded run{std::vector<float>(5000, 0.001f)};
  EXPECT_EQ(run.Display(pace, 3.0), Engine::ReplayPace::kFramesAtMost);
  EXPECT_EQ(run.Display(pace, 0.0105), 10);
}

TEST(ReplayPace, ADisplayFrameOfManyRecordedFramesIsDrawnOnceWhereTheyStand) {
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  std::vector<std::int64_t> drawnAtFrames;
  Engine::FrontEnd host(scene, [&](int, int) { drawnAtFrames.push_back(Engine::Time::FrameCount()); });
  Engine::ReplayPace pace;
  pace.ChangeSpeed(3);  // eight times
  Recorded run{std::vector<float>(100, Engine::Scene::kFixedFrameTime)};
  const auto next = [&run]() -> std::optional<float> {
    if (run.next == run.seconds.size()) return std::nullopt;
    return run.seconds[run.next];
  };
  const auto play = [&] {
    ++run.next;
    host.Frame(Engine::Scene::kFixedFrameTime);
  };
  // A display frame a little over a 60th covers sixteen of 1/120 s at eight times.
  constexpr double kDisplayFrame = 0.135 / 8;
  EXPECT_EQ(pace.PlayDrawnOnce(host, kDisplayFrame, 0, next, play), 16);
  EXPECT_EQ(pace.PlayDrawnOnce(host, kDisplayFrame, 0, next, play), 16);
  // Drawn once a display frame, after all it played.
  EXPECT_EQ(drawnAtFrames, (std::vector<std::int64_t>{16, 32}));
  // Standing still, it is drawn all the same.
  pace.SetPaused(true);
  EXPECT_EQ(pace.PlayDrawnOnce(host, kDisplayFrame, 0, next, play), 0);
  EXPECT_EQ(drawnAtFrames.size(), 3u);
}

}  // namespace
