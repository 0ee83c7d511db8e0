// A front end's frames, whatever their length, are run as the game's fixed frames of 1/120 s
// (Scene::Advance), so the game plays the same at any frame rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/front_end.h"
#include "engine/rigidbody.h"
#include "engine/time.h"
#include "engine_test_support.h"

namespace {

using EngineTest::Hooks;

constexpr float kFixed = Engine::Scene::kFixedFrameTime;

class FixedFramesTest : public EngineTest::SceneTest {
 protected:
  void SetUp() override {
    auto* hooks = Create("probe")->AddComponent<Hooks>();
    hooks->onUpdate = [this] { updates.push_back(Engine::Time::DeltaTime()); };
    scene.AttachPhase(Engine::FramePhase::Render, [this] { ++renders; });
    scene.Frame(0.0f);  // Start
    updates.clear();
    renders = 0;
  }

  std::vector<float> updates;  // the frame time each Update saw
  int renders = 0;
};

TEST_F(FixedFramesTest, ALongFrameRunsAsSeveralFixedFramesEachWithItsPhysicsStepAndIsRenderedOnce) {
  const int steps = scene.Physics().StepCount();
  EXPECT_EQ(scene.Advance(1.0f / 20.0f), 6);
  EXPECT_EQ(updates, std::vector<float>(6, kFixed));
  EXPECT_EQ(scene.Physics().StepCount() - steps, 6);
  EXPECT_EQ(renders, 1);
}

TEST_F(FixedFramesTest, AShortFrameMayRunNoneAndItsTimeCountsTowardsTheNext) {
  EXPECT_EQ(scene.Advance(1.0f / 240.0f), 0);
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(scene.Advance(1.0f / 240.0f), 1);
  EXPECT_EQ(updates, std::vector<float>(1, kFixed));
  EXPECT_EQ(renders, 2);
}

TEST_F(FixedFramesTest, FrameTimesOfWholeFixedFramesRunExactlyThatManyForEver) {
  // 1/20 s in floats is a hair short of six fixed frames in floats, 1/60 s a hair over two.
  for (const auto& [frameTime, each] : {std::pair{1.0f / 120.0f, 1}, std::pair{1.0f / 60.0f, 2},
                                        std::pair{1.0f / 30.0f, 4}, std::pair{1.0f / 20.0f, 6}}) {
    SCOPED_TRACE(frameTime);
    for (int i = 0; i < 20000; ++i) {
      ASSERT_EQ(scene.Advance(frameTime), each) << "frame " << i;
    }
  }
}

TEST_F(FixedFramesTest, OtherFrameTimesRunTheFixedFramesTheirTimeHolds) {
  int frames = 0;
  for (int i = 0; i < 144 * 60; ++i) frames += scene.Advance(1.0f / 144.0f);
  EXPECT_NEAR(frames, 120 * 60, 1);
  frames = 0;
  for (int i = 0; i < 45 * 60; ++i) frames += scene.Advance(1.0f / 45.0f);
  EXPECT_NEAR(frames, 120 * 60, 1);
}

TEST_F(FixedFramesTest, AFrameIsCappedAsTheClockCapsOneAndOneWithNoTimeRunsNone) {
  const int longest = static_cast<int>(std::lround(Engine::Time::kMaximumDeltaTime / kFixed));
  EXPECT_EQ(scene.Advance(10.0f), longest);
  EXPECT_EQ(scene.Advance(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(scene.Advance(std::numeric_limits<float>::infinity()), 0);
  EXPECT_EQ(scene.Advance(-1.0f), 0);
  EXPECT_EQ(scene.Advance(0.0f), 0);
}

TEST_F(FixedFramesTest, TheWorkGivenRunsAfterEachFixedFrame) {
  std::vector<std::size_t> updatesSeen;
  scene.Advance(1.0f / 30.0f, [&] { updatesSeen.push_back(updates.size()); });
  EXPECT_EQ(updatesSeen, (std::vector<std::size_t>{1, 2, 3, 4}));
}

TEST_F(FixedFramesTest, InputQueuedBeforeAFrameThatRunsNoneWaitsForTheNextFixedFrame) {
  int downs = 0;
  scene.GetInput().OnFingerDown.Subscribe(&downs, [&](const Engine::Finger&) { ++downs; });
  scene.GetInput().QueueFingerDown(0);
  scene.Advance(1.0f / 240.0f);
  EXPECT_EQ(downs, 0);
  scene.Advance(1.0f / 240.0f);
  EXPECT_EQ(downs, 1);
  // Several fixed frames in one: the events are raised once, in the first.
  scene.GetInput().QueueFingerDown(1);
  std::vector<int> downsAfter;
  scene.Advance(1.0f / 40.0f, [&] { downsAfter.push_back(downs); });
  EXPECT_EQ(downsAfter, (std::vector<int>{2, 2, 2}));
}

// Events handed to a front end with their times come in the fixed frame that holds each time,
// however the display frames fall; a time past its display frame is taken as that frame's end, and
// one before it as its start.
TEST_F(FixedFramesTest, AFrontEndsEventsComeInTheFixedFramesOfTheirOwnTimes) {
  Engine::FrontEnd host(scene);
  Engine::Input& input = scene.GetInput();
  int fixedFrame = 0;  // counted from here
  std::vector<std::pair<std::string, int>> raised;
  std::vector<float> ages;
  input.OnFingerDown.Subscribe(&raised, [&](const Engine::Finger&) { raised.emplace_back("down", fixedFrame); });
  input.OnFingerUp.Subscribe(&ages, [&](const Engine::Finger& finger) {
    raised.emplace_back("up", fixedFrame);
    ages.push_back(finger.age);
  });
  input.OnKeyDown.Subscribe(&fixedFrame, [&](Engine::KeyCode) { raised.emplace_back("key", fixedFrame); });
  const auto counted = [&] { ++fixedFrame; };

  // One display frame of a quarter of a second, 30 fixed frames.
  host.FingerDown(0, 10.0f, 10.0f, 0.0);
  host.FingerUp(0, 10.0f, 10.0f, 0.1);
  host.KeyDown(Engine::KeyCode::Space, 0.2);
  EXPECT_EQ(host.Frame(0.25f, counted), 30);
  // 1/20 s frames: a press at 0.049 s into one; its release timed past the next one's end, so at
  // that end; and a key timed before that frame, so at its start, which still waits behind the
  // release handed before it.
  host.FingerDown(0, 10.0f, 10.0f, 0.049);
  host.Frame(0.05f, counted);
  host.FingerUp(0, 10.0f, 10.0f, 0.08);
  host.KeyDown(Engine::KeyCode::Space, -1.0);
  host.Frame(0.05f, counted);
  host.Frame(0.05f, counted);
  const std::vector<std::pair<std::string, int>> expected{{"down", 0},  {"up", 12}, {"key", 24},
                                                          {"down", 35}, {"up", 42}, {"key", 42}};
  EXPECT_EQ(raised, expected);
  ASSERT_EQ(ages.size(), 2u);
  EXPECT_NEAR(ages[0], 12 * kFixed, 1e-5f);
  EXPECT_NEAR(ages[1], 7 * kFixed, 1e-5f);
}

// A body that Update launches, as the game's character is: each frame sets its rising speed from
// the time it has flown, and gravity pulls between. Run on frame times, it rose less the longer the
// frames (the speed set in one frame is kept for all of the frame's physics steps); run as fixed
// frames, it rises as high and lands at the same moment at any frame rate.
struct Flight {
  float peak = -std::numeric_limits<float>::infinity();
  double landedAt = -1.0;
};

Flight FlyAt(float frameTime) {
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  auto scene = std::make_unique<Engine::Scene>(Engine::SceneServices{store, haptics, audio});
  scene->Physics().SetGravity({0.0f, -25.0f, 0.0f});
  Engine::GameObject* floor = scene->CreateGameObject("floor");
  floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  floor->AddComponent<Engine::BoxCollider>();
  Engine::GameObject* ball = scene->CreateGameObject("ball");
  ball->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
  auto* body = ball->AddComponent<Engine::Rigidbody>();
  body->allowSleep = false;
  ball->AddComponent<Engine::CircleCollider>();  // radius 0.5, on the floor
  auto* launcher = ball->AddComponent<Hooks>();
  Flight flight;
  float flown = 0.0f;
  bool rising = true;
  launcher->onUpdate = [&] {
    const float y = ball->GetTransform().Position().y;
    flight.peak = std::max(flight.peak, y);
    if (rising) {
      flown += Engine::Time::DeltaTime();
      const float speed = 6.9f - 25.0f * flown;
      rising = speed > 0.0f;
      body->SetVelocity({0.0f, speed, 0.0f});
    } else if (flight.landedAt < 0.0 && y < 0.51f) {
      flight.landedAt = Engine::Time::GameTime();
    }
  };
  for (int i = 0; i < static_cast<int>(1.0f / frameTime); ++i) scene->Advance(frameTime);
  return flight;
}

TEST(FixedFramesFlight, ABounceDrivenFromUpdateRisesAsHighAndLandsAsSoonAtAnyFrameTime) {
  const Flight reference = FlyAt(1.0f / 120.0f);
  EXPECT_GT(reference.peak, 0.5f + 0.8f);
  EXPECT_GT(reference.landedAt, 0.0);
  for (const float frameTime : {1.0f / 20.0f, 1.0f / 30.0f, 1.0f / 45.0f, 1.0f / 60.0f, 1.0f / 144.0f, 1.0f / 240.0f}) {
    SCOPED_TRACE(1.0f / frameTime);
    const Flight flight = FlyAt(frameTime);
    EXPECT_EQ(flight.peak, reference.peak);
    EXPECT_NEAR(flight.landedAt, reference.landedAt, 1e-6);
  }
}

}  // namespace
