// The engine clock.

#include "engine/time.h"

#include <gtest/gtest.h>

#include <string>

#include "engine_test_support.h"

namespace {

using Engine::Time;

// Advances the engine clock by hand and through scenes, and checks its deltas, totals and frame
// count. The clock is static state shared by the whole process, so the fixture resets it before
// and after each test to keep a changed time scale from leaking into the next. BeginFrame limits
// the frame's length first and applies the time scale afterwards, so a scale must be set before
// the frame it should affect.
class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
};

struct DeltaCase {
  const char* name;
  // The frame length handed to BeginFrame, before the cap.
  float unscaled;
  float timeScale;
  float expectedUnscaled;
  float expectedScaled;
};

class DeltaTimeTest : public TimeTest, public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(DeltaTimeTest, DeltaTimeIsTheUnscaledTimeTimesTheTimeScale) {
  const DeltaCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  Time::BeginFrame(c.unscaled);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.expectedUnscaled);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), c.expectedScaled);
}

// The order of cap and scale matters for a long frame at half speed: 2.0 is first cut to the cap
// and then halved. Scaling first would give 1.0, which is still over the cap and would end up as
// the whole cap.
INSTANTIATE_TEST_SUITE_P(
    Frames, DeltaTimeTest,
    ::testing::Values(
        DeltaCase{"NormalSpeed", 0.02f, 1.0f, 0.02f, 0.02f}, DeltaCase{"HalfSpeed", 0.02f, 0.5f, 0.02f, 0.01f},
        DeltaCase{"TripleSpeed", 0.01f, 3.0f, 0.01f, 0.03f}, DeltaCase{"Paused", 0.02f, 0.0f, 0.02f, 0.0f},
        DeltaCase{"LongFrameCapped", 2.0f, 1.0f, Time::kMaximumDeltaTime, Time::kMaximumDeltaTime},
        DeltaCase{"LongFrameCappedThenScaled", 2.0f, 0.5f, Time::kMaximumDeltaTime, Time::kMaximumDeltaTime * 0.5f},
        DeltaCase{"FrameAtTheCap", Time::kMaximumDeltaTime, 1.0f, Time::kMaximumDeltaTime, Time::kMaximumDeltaTime}),
    [](const ::testing::TestParamInfo<DeltaCase>& test) { return std::string(test.param.name); });

TEST_F(TimeTest, GameTimeSumsTheScaledFramesAndUnscaledTimeTheRealOnes) {
  Time::BeginFrame(0.1f);
  Time::SetTimeScale(0.5f);
  Time::BeginFrame(0.1f);
  Time::SetTimeScale(0.0f);
  Time::BeginFrame(0.1f);
  Time::SetTimeScale(2.0f);
  Time::BeginFrame(1.0f);  // capped

  const double cap = Time::kMaximumDeltaTime;
  // The four frames run at scales 1, 0.5, 0 and 2. The last is capped and then doubled, so game
  // time can move on by more than the cap in a single frame.
  EXPECT_NEAR(Time::GameTime(), 0.1 + 0.05 + 0.0 + 2.0 * cap, 1e-6);
  EXPECT_NEAR(Time::UnscaledTime(), 0.3 + cap, 1e-6);
  // The frame at scale 0 is counted too, although game time stood still.
  EXPECT_EQ(Time::FrameCount(), 4);
}

TEST_F(TimeTest, ResetStartsTheClockAgain) {
  Time::SetTimeScale(0.25f);
  Time::BeginFrame(0.1f);
  Time::Reset();
  EXPECT_EQ(Time::GameTime(), 0.0);
  EXPECT_EQ(Time::UnscaledTime(), 0.0);
  EXPECT_EQ(Time::FrameCount(), 0);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeTest, ANewSceneStartsTheClockAgain) {
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  {
    Engine::Scene first{Engine::SceneServices{store, haptics, audio}};
    Time::SetTimeScale(0.5f);
    first.Frame(0.1f);
    first.Frame(0.1f);
    ASSERT_EQ(Time::FrameCount(), 2);
    // Two frames of 0.1 at half speed add 0.05 each.
    ASSERT_NEAR(Time::GameTime(), 0.1, 1e-6);
  }
  // Constructing the scene is what resets the clock and the time scale. The test makes no Reset
  // call in between.
  Engine::Scene second{Engine::SceneServices{store, haptics, audio}};
  EXPECT_EQ(Time::FrameCount(), 0);
  EXPECT_EQ(Time::GameTime(), 0.0);
  EXPECT_EQ(Time::TimeScale(), 1.0f);

  second.Frame(0.1f);
  EXPECT_EQ(Time::FrameCount(), 1);
  EXPECT_NEAR(Time::GameTime(), 0.1, 1e-6);
}

TEST_F(TimeTest, TheSceneAdvancesTheClockOncePerFrame) {
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  std::vector<float> seen;
  auto* watcher = scene.CreateGameObject("watcher")->AddComponent<EngineTest::Hooks>();
  // Reads the clock from inside Update, so the scene must advance it before components are
  // updated.
  watcher->onUpdate = [&] { seen.push_back(Time::DeltaTime()); };

  // Has to follow the scene's construction, which would put the scale back to 1.
  Time::SetTimeScale(2.0f);
  scene.Frame(0.01f);
  scene.Frame(0.02f);
  ASSERT_EQ(seen.size(), 2u);
  // 0.01 at double speed. A clock advanced twice per frame would show up in the frame count below.
  EXPECT_FLOAT_EQ(seen[0], 0.02f);
  EXPECT_FLOAT_EQ(seen[1], 0.04f);
  EXPECT_EQ(Time::FrameCount(), 2);
}

}  // namespace
