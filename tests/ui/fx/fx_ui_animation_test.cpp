// Flights of interface particles: the start delay, the curves of each kind of flight, where they
// end, a moving target, time scale 0, Play during a flight, and a flight cut short.

#include "ui/fx/fx_ui_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/animation_curve.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/canvas_position.h"
#include "fx_test_support.h"
#include "ui/fx/fx_ui_object.h"
#include "ui/fx/math.h"

namespace {

using Engine::AnimationCurve;
using Engine::Vector3;
using FxTest::CoinSetup;
using FxTest::FlightKind;
using FxTest::kFrame;
using FxTest::Near;
using Vantor::UI::FX::AnimationRunningError;
using Vantor::UI::FX::FXUIAnimation;
using Vantor::UI::FX::FXUIObject;

constexpr Vector3 kStart{10.0f, 20.0f, 0.0f};
// The whole way is (40, -40, 0), so half of it, Along(0.5), is (30, 0, 0).
constexpr Vector3 kTarget{50.0f, -20.0f, 0.0f};

Vector3 Along(float fraction) { return kStart + (kTarget - kStart) * fraction; }

// A flight that only notes where it was told to fly from and ends at once.
class NotingFlight : public FXUIAnimation {
 public:
  // The two values are duration and start delay; with no delay the routine gets its start position
  // within the first frame.
  NotingFlight() : FXUIAnimation(SceneValues{1.0f, 0.0f}) {}
  std::vector<Vector3> starts;

 protected:
  Engine::Routine AnimationRoutine(Vector3 startPosition, Engine::Ref<Engine::Transform>) override {
    starts.push_back(startPosition);
    // The co_return makes this function a coroutine, and since it waits for nothing it finishes as
    // soon as it is run.
    co_return;
  }
};

// Coins made by this fixture report into one shared list of finishes, so a test that flies several
// coins in turn has to clear the list between flights.
class FlightTest : public FxTest::FxSceneTest {
 protected:
  FXUIObject* MakeCoin(CoinSetup setup = {}) {
    FXUIObject* coin = scene.Instantiate(FxTest::CoinTemplate(std::move(setup)), &canvas->GetTransform());
    coin->animation()->OnAnimationFinishedEvent.Subscribe(this, [this](FXUIAnimation& finished) {
      finishes.push_back(&finished);
      // Sampled inside the handler, because by the time the frame returns another handler may have
      // started a new flight.
      playingWhenFinished = finished.isPlaying();
    });
    return coin;
  }

  Vector3 PositionOf(const FXUIObject& coin) const { return CanvasPositionOf(coin); }

  // Runs frames until the flight has finished; the position its last step set.
  Vector3 FlyToTheEnd(FXUIObject& coin, int maxFrames = 200) {
    // The loop doesn't run at all if a finish is already listed. The limit of 200 frames, 25 s at
    // the default frame time, turns a flight that never ends into a failed check instead of a
    // hang.
    for (int i = 0; i < maxFrames && finishes.empty(); ++i) RunFrames(1);
    EXPECT_EQ(finishes.size(), 1u);
    return PositionOf(coin);
  }

  Engine::GameObject* target = Create("Target", kTarget);
  std::vector<FXUIAnimation*> finishes;
  // Starts as true so that a later check for false passes only if the handler really ran and saw
  // the flight ended.
  bool playingWhenFinished = true;
};

TEST_F(FlightTest, GoPlacesTheParticleAtTheStartAndLaunchesIt) {
  FXUIObject* coin = MakeCoin();
  coin->Go(kStart, &target->GetTransform());
  // No frame has run yet, so Go itself must have set the position.
  EXPECT_TRUE(Near(PositionOf(*coin), kStart));
  EXPECT_TRUE(coin->animation()->isPlaying());
}

TEST_F(FlightTest, TheRandomStartOffsetStaysWithinItsBoundsInEitherDirection) {
  CoinSetup setup;
  setup.randomOffsetOnStart = true;
  setup.offsetMin = 2.0f;
  setup.offsetMax = 5.0f;
  FXUIObject* coin = MakeCoin(setup);
  bool seen[2][2] = {};  // [axis][positive]
  for (int i = 0; i < 200; ++i) {
    coin->GetGameObject().SetActive(false);  // ends the last flight, so the coin may go again
    coin->GetGameObject().SetActive(true);
    coin->Go(kStart, &target->GetTransform());
    const Vector3 offset = PositionOf(*coin) - kStart;
    for (int axis = 0; axis < 2; ++axis) {
      const float value = axis == 0 ? offset.x : offset.y;
      // The bounds apply to each axis by itself, with the sign drawn separately: an x offset lies
      // in -5 to -2 or in 2 to 5, never near 0.
      EXPECT_GE(std::abs(value), 2.0f - 1e-4f);
      EXPECT_LE(std::abs(value), 5.0f + 1e-4f);
      seen[axis][value > 0.0f] = true;
    }
  }
  // With 200 launches, missing one of the two directions on an axis by chance is practically
  // impossible.
  EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]);
}

TEST_F(FlightTest, TheOffsetStartIsWhatTheFlightIsGivenAndKeepsItsDepth) {
  Engine::GameObject* object = Create("Coin");
  auto* flight = object->AddComponent<NotingFlight>();
  auto* coin = object->AddComponent<FXUIObject>(FXUIObject::SceneValues{flight, true, 0.5f, 1.5f});
  const Vector3 start{3.0f, 4.0f, 7.0f};

  // Replays the draws Go will make, in its order: size then sign for x, size then sign for y.
  // Seeding again with the same number before Go gives it the same sequence, so a changed order or
  // an extra draw in Go breaks this test.
  Engine::Random::InitState(99);
  const float a = Engine::Random::Range(0.5f, 1.5f);
  const int sx = Vantor::UI::FX::Math::RandomSign();
  const float b = Engine::Random::Range(0.5f, 1.5f);
  const int sy = Vantor::UI::FX::Math::RandomSign();
  Engine::Random::InitState(99);
  coin->Go(start, &target->GetTransform());
  RunFrames(1);

  const Vector3 expected{start.x + a * static_cast<float>(sx), start.y + b * static_cast<float>(sy), start.z};
  ASSERT_EQ(flight->starts.size(), 1u);
  EXPECT_EQ(flight->starts[0], expected);
  // The flight is given the start with its depth of 7, while the particle's place on the canvas
  // reads a depth of 0.
  EXPECT_TRUE(Near(PositionOf(*coin), {expected.x, expected.y, 0.0f}));
}

TEST_F(FlightTest, RandomSignIsMinusOneOrOneAboutEquallyOften) {
  int positive = 0;
  constexpr int kDraws = 10000;
  for (int i = 0; i < kDraws; ++i) {
    const int sign = Vantor::UI::FX::Math::RandomSign();
    ASSERT_TRUE(sign == 1 || sign == -1) << sign;
    positive += sign == 1;
  }
  // For a fair sign the count has a standard deviation of 50, so the bounds of 4500 and 5500 lie
  // ten deviations from the middle.
  EXPECT_GT(positive, kDraws * 45 / 100);
  EXPECT_LT(positive, kDraws * 55 / 100);
}

TEST_F(FlightTest, PlayDuringAFlightFailsAndLeavesThatFlightAlone) {
  FXUIObject* coin = MakeCoin();
  coin->Go(kStart, &target->GetTransform());
  const Vector3 elsewhere{-100.0f, -100.0f, 0.0f};
  try {
    coin->animation()->Play(elsewhere, &canvas->GetTransform());
    ADD_FAILURE() << "a second Play was accepted";
  } catch (const AnimationRunningError& error) {
    EXPECT_STREQ(error.what(), "Could not start animation while another one is running");
  }
  // The refused call must not move the particle or redirect it: it is still at the first start and
  // then reaches the first target.
  EXPECT_TRUE(Near(PositionOf(*coin), kStart));
  EXPECT_TRUE(Near(FlyToTheEnd(*coin), kTarget));
  // The extra frames would bring out a second finish if the refused Play had left a flight behind.
  RunFrames(20);
  EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(FlightTest, WaitsTheStartDelayThenFliesForItsDurationAndReportsTheStepAfter) {
  // Defaults: 0.25 s of delay, then 1 s of flight; frames of 1/8 s.
  FXUIObject* coin = MakeCoin();
  coin->Go(kStart, &target->GetTransform());

  RunFrames(1);  // 0.125 s
  EXPECT_TRUE(Near(PositionOf(*coin), kStart));
  // The step runs in the same frame that ends the delay, so after frame n the flight is at (n - 1)
  // / 8: frame 2 gives 0.125 and frame 9 gives 1.
  RunFrames(1);  // 0.25 s: the delay is over and the first step adds this frame
  EXPECT_TRUE(Near(PositionOf(*coin), Along(0.125f)));
  RunFrames(3);  // 0.625 s
  EXPECT_TRUE(Near(PositionOf(*coin), Along(0.5f)));
  RunFrames(4);  // 1.125 s: the step that reaches t = 1
  EXPECT_TRUE(Near(PositionOf(*coin), kTarget));
  // Reaching the target and reporting it are separate: the particle rests there for one frame,
  // still playing, before the event is raised.
  EXPECT_TRUE(finishes.empty());
  EXPECT_TRUE(coin->animation()->isPlaying());

  RunFrames(1);  // 1.25 s
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0], coin->animation().Get());
  // The flight is already marked as ended when handlers run, which is what lets a handler call
  // Play again.
  EXPECT_FALSE(playingWhenFinished);
  EXPECT_FALSE(coin->animation()->isPlaying());
  EXPECT_TRUE(Near(PositionOf(*coin), kTarget));
}

TEST_F(FlightTest, ReachesTheTargetOnlyWhenItsFrameTimesSumToTheDuration) {
  CoinSetup setup;
  setup.timing = {1.0f, 0.0f};
  FXUIObject* coin = MakeCoin(setup);
  coin->Go(kStart, &target->GetTransform());
  RunFrames(7);         // t = 0.875
  RunFrames(1, 0.12f);  // t = 0.995: close, but nothing snaps it onto the target
  EXPECT_TRUE(Near(PositionOf(*coin), Along(0.995f)));
  // The way is about 56.6 units long, so the missing 0.005 leaves a gap of about 0.28, well above
  // this tolerance.
  EXPECT_FALSE(Near(PositionOf(*coin), kTarget, 0.1f));
  // This frame takes t to 1.12, and the overshoot still puts the particle on the target, not
  // beyond it.
  RunFrames(1);
  EXPECT_TRUE(Near(PositionOf(*coin), kTarget));
  EXPECT_TRUE(finishes.empty());
  RunFrames(1);
  EXPECT_EQ(finishes.size(), 1u);
}

// The distance fraction is held between 0 and 1 before the offsets are added, so offsets can carry
// a particle past the target but a distance curve can't. For "distance and offsets", Along(0.75)
// is (40, -10) and the offsets (4, 1) move the end to (44, -9).
TEST_F(FlightTest, EndsWhereItsCurvesSay) {
  const AnimationCurve rising = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  // A default curve behaves as a constant 0 in these cases: it adds no offset, and as a distance
  // it never leaves the start.
  const AnimationCurve zero;
  struct Case {
    const char* name;
    FlightKind kind;
    AnimationCurve distance;
    AnimationCurve offsetX;
    AnimationCurve offsetY;
    Vector3 end;
  };
  const std::vector<Case> cases = {
      {"distance rising to 1", FlightKind::Distance, rising, zero, zero, kTarget},
      {"distance ending at 0.5", FlightKind::Distance, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f), zero, zero,
       Along(0.5f)},
      {"distance above 1 held at the target", FlightKind::Distance, AnimationCurve::Constant(0.0f, 1.0f, 1.5f), zero,
       zero, kTarget},
      {"distance below 0 held at the start", FlightKind::Distance, AnimationCurve::Constant(0.0f, 1.0f, -0.5f), zero,
       zero, kStart},
      {"distance by the default curve", FlightKind::Distance, zero, zero, zero, kStart},
      {"offsets of 0", FlightKind::Offset, zero, zero, zero, kTarget},
      {"offsets ending off 0", FlightKind::Offset, zero, AnimationCurve::Constant(0.0f, 1.0f, 3.0f),
       AnimationCurve::Linear(0.0f, 0.0f, 1.0f, -2.0f), kTarget + Vector3{3.0f, -2.0f, 0.0f}},
      {"distance and offsets", FlightKind::DistanceAndOffset, AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.75f),
       AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 4.0f), AnimationCurve::Constant(0.0f, 1.0f, 1.0f),
       Along(0.75f) + Vector3{4.0f, 1.0f, 0.0f}},
      {"offsets added after the distance is held", FlightKind::DistanceAndOffset,
       AnimationCurve::Constant(0.0f, 1.0f, 2.0f), AnimationCurve::Constant(0.0f, 1.0f, -1.0f), zero,
       kTarget + Vector3{-1.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the finish of the previous case would make FlyToTheEnd return before the new
    // coin has flown.
    finishes.clear();
    CoinSetup setup;
    setup.kind = c.kind;
    setup.distanceLerp = c.distance;
    setup.offsetX = c.offsetX;
    setup.offsetY = c.offsetY;
    FXUIObject* coin = MakeCoin(setup);
    coin->Go(kStart, &target->GetTransform());
    EXPECT_TRUE(Near(FlyToTheEnd(*coin), c.end));
  }
}

TEST_F(FlightTest, PositionsAlongTheWayFollowTheCurvesAtEachStep) {
  struct Case {
    const char* name;
    FlightKind kind;
    // A plain function pointer is enough because the lambdas below capture nothing.
    Vector3 (*at)(float t);
  };
  // Distance 3t^2 - 2t^3 (ease-in-out), offsets x = t and y = -2t.
  const std::vector<Case> cases = {
      {"distance", FlightKind::Distance, [](float t) { return Along(t * t * (3.0f - 2.0f * t)); }},
      {"offset at constant speed", FlightKind::Offset,
       [](float t) {
         return Along(t) + Vector3{t, -2.0f * t, 0.0f};
       }},
      {"distance and offset", FlightKind::DistanceAndOffset,
       [](float t) {
         // At t = 0.25 the eased distance is 0.0625 * 2.5 = 0.15625, which gives (16.25, 13.75);
         // the offsets (0.25, -0.5) make it (16.5, 13.25).
         return Along(t * t * (3.0f - 2.0f * t)) + Vector3{t, -2.0f * t, 0.0f};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoinSetup setup;
    setup.kind = c.kind;
    setup.timing = {1.0f, 0.0f};
    setup.distanceLerp = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    setup.offsetX = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    setup.offsetY = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, -2.0f);
    FXUIObject* coin = MakeCoin(setup);
    coin->Go(kStart, &target->GetTransform());
    // With no start delay, step n lands on t = n / 8, and the eighth reaches t = 1. The flight
    // would report only in the frame after, which this test doesn't look at.
    for (int step = 1; step <= 8; ++step) {
      RunFrames(1);
      const float t = static_cast<float>(step) * kFrame;
      EXPECT_TRUE(Near(PositionOf(*coin), c.at(t))) << "t = " << t;
    }
  }
}

TEST_F(FlightTest, TheDefaultDistanceCurveKeepsTheParticleAtItsStart) {
  CoinSetup setup;
  setup.distanceLerp = AnimationCurve();
  FXUIObject* coin = MakeCoin(setup);
  coin->Go(kStart, &target->GetTransform());
  // Checked after each frame, since a particle that strayed and came back would pass a check made
  // only at the end. The frame limit ends the loop if no finish arrives.
  while (finishes.empty() && Engine::Time::FrameCount() < 100) {
    RunFrames(1);
    EXPECT_TRUE(Near(PositionOf(*coin), kStart)) << "frame " << Engine::Time::FrameCount();
  }
  EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(FlightTest, FollowsATargetThatMoves) {
  CoinSetup setup;
  setup.timing = {1.0f, 0.0f};
  FXUIObject* coin = MakeCoin(setup);
  coin->Go(kStart, &target->GetTransform());
  RunFrames(4);  // t = 0.5
  EXPECT_TRUE(Near(PositionOf(*coin), Along(0.5f)));

  const Vector3 moved{-30.0f, 60.0f, 0.0f};
  target->GetTransform().SetLocalPosition(moved);
  // The fraction flown is kept and applied to the new line from the original start, so the
  // particle jumps from (30, 0) to (-15, 45) instead of bending from where it was.
  RunFrames(1);  // t = 0.625, aimed at where the target is now
  EXPECT_TRUE(Near(PositionOf(*coin), kStart + (moved - kStart) * 0.625f));
  EXPECT_TRUE(Near(FlyToTheEnd(*coin), moved));
}

TEST_F(FlightTest, FliesInCanvasUnits) {
  // A scaled parent moves its child's world position but not its place on the canvas.
  Engine::GameObject* panel = Create("Panel", {5.0f, 5.0f, 0.0f});
  // In world space the counter lies at 5 + 2 * 10 = 25 on both axes from the canvas, but its
  // canvas position adds unscaled local positions, 5 + 10 = 15.
  panel->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  Engine::GameObject* counter = Create("Counter", {10.0f, 10.0f, 0.0f}, &panel->GetTransform());
  FXUIObject* coin = MakeCoin();
  coin->Go(kStart, &counter->GetTransform());
  EXPECT_TRUE(Near(FlyToTheEnd(*coin), {15.0f, 15.0f, 0.0f}));
}

TEST_F(FlightTest, TimeScaleZeroHoldsTheDelayAndTheFlight) {
  FXUIObject* coin = MakeCoin();
  coin->Go(kStart, &target->GetTransform());
  Engine::Time::SetTimeScale(0.0f);
  // Forty frames are 5 s unscaled, more than the whole delay and flight, so any leak of unscaled
  // time would show as movement.
  RunFrames(40);
  EXPECT_TRUE(Near(PositionOf(*coin), kStart));

  Engine::Time::SetTimeScale(1.0f);
  // The held frames count for nothing: the first frame is delay only, and the next four step to
  // 0.125, 0.25, 0.375 and 0.5.
  RunFrames(5);  // 0.25 s of delay with the first step, then t = 0.5
  EXPECT_TRUE(Near(PositionOf(*coin), Along(0.5f)));
  Engine::Time::SetTimeScale(0.0f);
  RunFrames(40);
  EXPECT_TRUE(Near(PositionOf(*coin), Along(0.5f)));
  EXPECT_TRUE(finishes.empty());
  EXPECT_TRUE(coin->animation()->isPlaying());

  Engine::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(Near(FlyToTheEnd(*coin), kTarget));
}

TEST_F(FlightTest, AFlightOfNoDurationEndsInItsFirstStep) {
  // At time scale 0 a frame adds no time, so the second pass shows that a duration of 0 ends the
  // flight without any time having to pass.
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    finishes.clear();
    Engine::Time::SetTimeScale(timeScale);
    CoinSetup setup;
    setup.timing = {0.0f, 0.0f};
    FXUIObject* coin = MakeCoin(setup);
    coin->Go(kStart, &target->GetTransform());
    RunFrames(1);
    EXPECT_TRUE(Near(PositionOf(*coin), kTarget));
    EXPECT_TRUE(finishes.empty());
    // Even a flight of no duration reports one frame after its last step.
    RunFrames(1);
    EXPECT_EQ(finishes.size(), 1u);
  }
}

TEST_F(FlightTest, AFinishedHandlerMayStartTheNextFlight) {
  FXUIObject* coin = MakeCoin();
  const Engine::Ref<Engine::Transform> destination = &target->GetTransform();
  int relaunches = 0;
  coin->animation()->OnAnimationFinishedEvent.Subscribe(&relaunches, [&](FXUIAnimation& finished) {
    // Only the first finish starts another flight; without the counter the coin would relaunch
    // itself after each one.
    if (relaunches++ == 0) finished.Play(kStart, destination);
  });
  coin->Go(kStart, destination);
  // The new flight has begun, yet the particle is still at the old target, because Play doesn't
  // move it; its first step does.
  EXPECT_TRUE(Near(FlyToTheEnd(*coin), kTarget));
  EXPECT_TRUE(coin->animation()->isPlaying());
  RunFrames(2);  // the start delay and the first step of the new flight
  EXPECT_TRUE(Near(PositionOf(*coin), Along(0.125f)));
  // Seven more steps reach t = 1 and one more frame reports, so 20 frames are ample, and the count
  // of two shows that there was no third flight.
  RunFrames(20);
  EXPECT_EQ(finishes.size(), 2u);
  EXPECT_TRUE(Near(PositionOf(*coin), kTarget));
}

TEST_F(FlightTest, AFlightCutShortBySwitchingTheObjectOffNeverFinishesAndFreesTheAnimation) {
  FXUIObject* coin = MakeCoin();
  coin->Go(kStart, &target->GetTransform());
  // One frame of delay and four steps, so the flight is cut off halfway, at t = 0.5.
  RunFrames(5);
  coin->GetGameObject().SetActive(false);
  // Switching the object off frees the animation at once, with no frame needed in between.
  EXPECT_FALSE(coin->animation()->isPlaying());
  // The flight had five frames left, four steps and the report, so 20 frames would reveal it if it
  // were still running.
  RunFrames(20);
  EXPECT_TRUE(finishes.empty());

  coin->GetGameObject().SetActive(true);
  // Go is accepted again and begins from the start, with nothing kept of the half-flown way. The
  // list of finishes is still empty, so the one counted below belongs to this second flight.
  coin->Go(kStart, &target->GetTransform());
  EXPECT_TRUE(Near(PositionOf(*coin), kStart));
  EXPECT_TRUE(Near(FlyToTheEnd(*coin), kTarget));
}

}  // namespace
