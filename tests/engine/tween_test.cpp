// Tweens: delay and duration on game or unscaled time, values and callbacks, owners, killing,
// failures, the transform and colour builders, and the tween animation component.

#include "engine/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/easing.h"
#include "engine/log_capture.h"
#include "engine/time.h"
#include "engine/tween_animation.h"
#include "engine/tween_scheduler.h"
#include "engine_test_support.h"

namespace {

using Engine::Color;
using Engine::Easing;
using Engine::Time;
using Engine::Tween;
using Engine::TweenAnimation;
using Engine::TweenAnimationTarget;
using Engine::Vector3;
using EngineTest::Near;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A float with a getter and a setter that notes every write.
struct Value {
  explicit Value(float start = 0.0f) : current(start) {}

  float current;
  // Holds only what came through the setter. A test that assigns current directly leaves no entry,
  // so an empty list proves that the tween itself wrote nothing.
  std::vector<float> writes;

  // The closures capture this, so a Value must stay at one address for as long as a tween made
  // from it can still call them.
  std::function<float()> Getter() {
    return [this] { return current; };
  }
  std::function<void(float)> Setter() {
    return [this](float v) {
      current = v;
      writes.push_back(v);
    };
  }
};

// Gives the tests the scheduler of the fixture's scene. The frame counts below follow from a step
// of 1/120 s: 0.5 s takes 60 frames, 0.1 s takes 12 and 0.05 s takes 6.
class TweenTest : public EngineTest::SceneTest {
 protected:
  Engine::TweenScheduler& Tweens() { return scene.Tweens(); }
  // Linear easing keeps the expected values plain: start + (end - start) * elapsed / duration.
  // Some tests drop the returned handle, and the scheduler still runs the tween.
  Tween Linear(Value& value, float end, float duration) {
    return Tweens().To(value.Getter(), value.Setter(), end, duration).SetEase(Easing::Linear);
  }
};

// The delay of 0.25 s is 30 frames and the duration 60 more. After 10 + 19 = 29 frames the delay
// is one frame short, and yet the tween already counts as running.
TEST_F(TweenTest, WaitsOutItsDelayThenMovesOverItsDurationOnGameTime) {
  Value value{3.0f};
  int completions = 0;
  const Tween tween = Linear(value, 9.0f, 0.5f).SetDelay(0.25f).OnComplete([&] { ++completions; });

  RunFrames(10);
  value.current = 5.0f;  // the start is read when the delay is over
  RunFrames(19);
  EXPECT_THAT(value.writes, IsEmpty()) << "nothing is written during the delay";
  EXPECT_TRUE(tween.IsRunning());

  // Frame 30 uses up the delay exactly and leaves no time over, so it writes the start value
  // itself at progress 0. Frame 90 writes the end. Both bounds are included, which gives the 61
  // writes checked below.
  for (int frame = 30; frame <= 90; ++frame) {
    RunFrames(1);
    // The start is the 5 set during the delay, not the 3 the value was made with. Frame 60, for
    // example, gives 5 + 4 * 30 / 60 = 7.
    const float expected = 5.0f + 4.0f * static_cast<float>(frame - 30) / 60.0f;
    ASSERT_NEAR(value.current, expected, 1e-4f) << "frame " << frame;
    EXPECT_EQ(completions, frame == 90 ? 1 : 0) << "frame " << frame;
  }
  EXPECT_EQ(value.current, 9.0f);
  EXPECT_EQ(value.writes.size(), 61u);
  EXPECT_FALSE(tween.IsRunning());

  RunFrames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value.writes.size(), 61u);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// At t = 0.5, OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad 0.5 * 0.5 = 0.25. OutBack is already
// past the end at 1.0877, so a value may leave the range between start and end and must not be
// clamped to it.
TEST_F(TweenTest, EasesWithOutQuadUnlessToldOtherwise) {
  struct Case {
    // Empty means that SetEase is not called at all, so the first row pins the default.
    std::optional<Easing> easing;
    float halfway;
  };
  const Case cases[] = {{std::nullopt, 0.75f},  {Easing::OutQuad, 0.75f},       {Easing::InQuad, 0.25f},
                        {Easing::Linear, 0.5f}, {Easing::OutBounce, 0.765625f}, {Easing::OutBack, 1.0876975f}};
  // Made at full size before the first getter is taken: the closures hold the address of their
  // element, and a vector that grew would move its elements away from it.
  std::vector<Value> values(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Tween tween = Tweens().To(values[i].Getter(), values[i].Setter(), 1.0f, 1.0f);
    if (cases[i].easing) tween.SetEase(*cases[i].easing);
  }
  RunFrames(60);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(values[i].current, cases[i].halfway, 1e-4f) << "case " << i;
  }
}

TEST_F(TweenTest, TimeScaleZeroHoldsAGameTimeTweenButNotAnUnscaledOne) {
  Value game;
  Value unscaled;
  Linear(game, 1.0f, 0.5f);
  Linear(unscaled, 1.0f, 0.5f).SetIgnoreTimeScale();

  // 30 frames at scale 0 add nothing to game time, while the unscaled tween gets its full 0.25 s
  // and reaches the half.
  Time::SetTimeScale(0.0f);
  RunFrames(30);
  EXPECT_EQ(game.current, 0.0f);
  EXPECT_NEAR(unscaled.current, 0.5f, 1e-4f);

  Time::SetTimeScale(1.0f);
  RunFrames(30);
  EXPECT_NEAR(game.current, 0.5f, 1e-4f);
  EXPECT_EQ(unscaled.current, 1.0f);

  // At scale 2 a frame is worth 2/120 s, so 15 frames cover the 0.25 s that are left.
  Time::SetTimeScale(2.0f);
  RunFrames(15);
  EXPECT_EQ(game.current, 1.0f);
}

TEST_F(TweenTest, UpdatesFollowEveryWriteAndTheCompletionComesOnceAfterTheExactEnd) {
  // 0.15 + (0.7 - 0.15) is not 0.7 in floats: the end must be written as given.
  Value value{0.15f};
  std::vector<std::string> notes;
  // Without a delay the first frame already moves the value by one step, so 0.05 s makes six
  // writes, at 1/6 up to 6/6, and none at progress 0.
  Linear(value, 0.7f, 0.05f)
      .OnUpdate([&] { notes.push_back("update " + std::to_string(value.current)); })
      .OnComplete([&] { notes.push_back(value.current == 0.7f ? "complete at the end" : "complete elsewhere"); });

  RunFrames(12);
  ASSERT_EQ(value.writes.size(), 6u);
  for (std::size_t i = 0; i < value.writes.size(); ++i) {
    EXPECT_NEAR(value.writes[i], 0.15f + 0.55f * static_cast<float>(i + 1) / 6.0f, 1e-5f) << "write " << i;
  }
  EXPECT_EQ(value.writes.back(), 0.7f);
  ASSERT_EQ(notes.size(), 7u);
  for (std::size_t i = 0; i < value.writes.size(); ++i) {
    // The update callback notes the value it finds. Equal text shows that the setter ran before it
    // in the same step.
    EXPECT_EQ(notes[i], "update " + std::to_string(value.writes[i]));
  }
  EXPECT_EQ(notes.back(), "complete at the end");
}

// The rising tween runs over frames 1 to 60; the falling one is added after 15 frames and runs
// over frames 16 to 45. A new tween on the same value does not replace the older one, so a caller
// who wants only one has to kill the other.
TEST_F(TweenTest, TwoTweensOnOneValueBothRunToTheirEnds) {
  Value value;
  std::vector<std::string> completions;
  Linear(value, 10.0f, 0.5f).OnComplete([&] { completions.push_back("up"); });
  RunFrames(15);
  Linear(value, -10.0f, 0.25f).OnComplete([&] { completions.push_back("down"); });

  RunFrames(30);
  EXPECT_THAT(completions, ElementsAre("down"));
  RunFrames(14);
  EXPECT_THAT(completions, ElementsAre("down"));
  RunFrames(1);
  EXPECT_THAT(completions, ElementsAre("down", "up"));
  EXPECT_EQ(value.current, 10.0f);
  RunFrames(60);
  EXPECT_THAT(completions, ElementsAre("down", "up"));
}

// Goes through ways to tie a tween to an object: the object itself, a component, a Ref to either,
// or the transform a builder moves. They must all end alike: nothing logged, no completion, and
// nothing left in the scheduler.
TEST_F(TweenTest, StopsSilentlyOnceItsOwnerIsDestroyed) {
  enum class Kind { Object, ComponentOwner, RefToObject, RefToComponent, OwnTransform };
  for (Kind kind : {Kind::Object, Kind::ComponentOwner, Kind::RefToObject, Kind::RefToComponent, Kind::OwnTransform}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Engine::LogCapture capture;
    Engine::GameObject* owner = Create("Owner");
    auto* hooks = owner->AddComponent<EngineTest::Hooks>();
    Value value;
    int updates = 0;
    int completions = 0;
    Tween tween;
    switch (kind) {
      case Kind::Object:
        tween = Linear(value, 1.0f, 0.5f).SetOwner(*owner);
        break;
      case Kind::ComponentOwner:
        tween = Linear(value, 1.0f, 0.5f).SetOwner(*hooks);
        break;
      case Kind::RefToObject:
        tween = Linear(value, 1.0f, 0.5f).SetOwner(Engine::Ref<Engine::GameObject>(owner));
        break;
      case Kind::RefToComponent:
        tween = Linear(value, 1.0f, 0.5f).SetOwner(Engine::Ref<EngineTest::Hooks>(hooks));
        break;
      case Kind::OwnTransform:
        // No SetOwner here: the builder has to tie the tween to the object whose transform it
        // moves.
        tween = Tweens().LocalMoveX(owner->GetTransform(), 1.0f, 0.5f);
        break;
    }
    // The callbacks refer to locals of this loop pass, so the tween has to be gone before the pass
    // ends.
    tween.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });

    RunFrames(10);
    scene.Destroy(owner);  // the object goes at the end of this frame, after the tweens
    RunFrames(1);
    // Ten frames before Destroy and the one in which it is carried out.
    EXPECT_EQ(updates, 11);
    EXPECT_FALSE(tween.IsRunning());
    RunFrames(60);
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
    EXPECT_THAT(capture.Messages(), IsEmpty());
  }
}

TEST_F(TweenTest, AnOwnerAlreadyGoneStopsItBeforeItsFirstUpdate) {
  Engine::GameObject* owner = Create("Gone");
  // Taken while the object still exists. FlushDestroyed then removes it without a frame being run,
  // and the Ref has to reflect that.
  const Engine::Ref<Engine::GameObject> ref(owner);
  scene.Destroy(owner);
  scene.FlushDestroyed();
  Value value;
  const Tween tween = Linear(value, 1.0f, 0.1f).SetOwner(ref);
  EXPECT_FALSE(tween.IsRunning());
  RunFrames(20);
  EXPECT_THAT(value.writes, IsEmpty());
}

TEST_F(TweenTest, KillStopsItWhereItIsWithoutCompletion) {
  Value killedOutside;
  Value killedInside;
  int completions = 0;
  Tween outside = Linear(killedOutside, 1.0f, 0.5f).OnComplete([&] { ++completions; });
  Tween inside = Linear(killedInside, 1.0f, 0.05f).OnComplete([&] { ++completions; });
  // Added in a second step, since the lambda needs the handle by name. It calls Kill from inside
  // the tween's own update, so killing has to be allowed in the middle of a scheduler pass.
  inside.OnUpdate([&] {
    if (killedInside.current == 1.0f) inside.Kill();  // on the last update: no completion follows
  });

  RunFrames(20);
  EXPECT_TRUE(outside.IsRunning());
  EXPECT_FALSE(inside.IsRunning());
  outside.Kill();
  EXPECT_FALSE(outside.IsRunning());
  const float held = killedOutside.current;
  RunFrames(60);
  EXPECT_NEAR(held, 20.0f / 60.0f, 1e-4f);
  EXPECT_EQ(killedOutside.current, held);
  EXPECT_EQ(killedInside.current, 1.0f);
  EXPECT_EQ(completions, 0);
  outside.Kill();  // again: nothing
  Tween().Kill();  // an empty handle: nothing
  EXPECT_FALSE(Tween().IsRunning());
}

// A tween of duration 0 makes a single write, the end, and its update and completion fall in the
// same frame. Its start is not written, not even after a delay.
TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdateAfterTheDelay) {
  struct Case {
    float delay;
    float timeScale;
    bool ignoreTimeScale;
    int firstFrame;  // 0: never within the run
  };
  // A delay of 0.1 s ends in frame 12. With no delay, scale 0 does not hold the tween back,
  // because there is no time to wait for; with a delay it does, unless the time scale is ignored.
  // A negative delay counts as none.
  const Case cases[] = {{0.0f, 1.0f, false, 1}, {0.1f, 1.0f, false, 12}, {0.0f, 0.0f, false, 1},
                        {0.1f, 0.0f, false, 0}, {0.1f, 0.0f, true, 12},  {-1.0f, 1.0f, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + " scale " + std::to_string(c.timeScale));
    Time::SetTimeScale(c.timeScale);
    Value value{2.0f};
    std::vector<std::string> notes;
    Tweens()
        .To(value.Getter(), value.Setter(), 7.0f, 0.0f)
        .SetDelay(c.delay)
        .SetIgnoreTimeScale(c.ignoreTimeScale)
        .OnUpdate([&] { notes.push_back("update " + std::to_string(Time::FrameCount())); })
        .OnComplete([&] { notes.push_back("complete " + std::to_string(Time::FrameCount())); });
    const std::int64_t before = Time::FrameCount();
    RunFrames(30);
    if (c.firstFrame == 0) {
      EXPECT_THAT(notes, IsEmpty());
      EXPECT_EQ(value.current, 2.0f);
    } else {
      const std::string frame = std::to_string(before + c.firstFrame);
      EXPECT_THAT(notes, ElementsAre("update " + frame, "complete " + frame));
      EXPECT_THAT(value.writes, ElementsAre(7.0f));
    }
    // The case that never starts would otherwise stay scheduled with references to this pass's
    // value and notes, and use them once a later case lets time run again.
    Tweens().KillAll();
  }
}

// Throws from one of the four callbacks a tween calls. The failing tween is made between two good
// ones, so a scheduler pass cut short by the exception would leave a neighbour unfinished.
TEST_F(TweenTest, AThrowingCallbackIsLoggedAndEndsOnlyItsOwnTween) {
  enum class Where { Getter, Setter, Update, Completion };
  struct Case {
    Where where;
    const char* message;
  };
  const Case cases[] = {
      {Where::Getter, "broken getter (uncaught in the start of a tween of Thrower)"},
      {Where::Setter, "broken setter (uncaught in the value of a tween of Thrower)"},
      {Where::Update, "broken update (uncaught in the update of a tween of Thrower)"},
      {Where::Completion, "broken completion (uncaught in the completion of a tween of Thrower)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Engine::LogCapture capture;
    Engine::GameObject* thrower = Create("Thrower");
    Value before;
    Value failing;
    Value after;
    int completions = 0;
    Linear(before, 1.0f, 0.1f).OnComplete([&] { ++completions; });
    auto getter = [&]() -> float {
      if (c.where == Where::Getter) throw std::runtime_error("broken getter");
      return failing.current;
    };
    auto setter = [&](float v) {
      // Throws in the fourth call, before the value is noted, so three writes remain. The broken
      // update throws right after the third write, which leaves the same count.
      if (c.where == Where::Setter && failing.writes.size() == 3) throw std::runtime_error("broken setter");
      failing.Setter()(v);
    };
    const Tween tween = Tweens()
                            .To(getter, setter, 1.0f, 0.1f)
                            .SetOwner(*thrower)
                            .OnUpdate([&] {
                              if (c.where == Where::Update && failing.writes.size() == 3) {
                                throw std::runtime_error("broken update");
                              }
                            })
                            .OnComplete([&] {
                              // Counted before the throw, so this case reaches three completions
                              // and the others only the two of the neighbours.
                              ++completions;
                              if (c.where == Where::Completion) throw std::runtime_error("broken completion");
                            });
    Linear(after, 1.0f, 0.1f).OnComplete([&] { ++completions; });

    RunFrames(30);
    // One message although 30 frames ran: a tween that has thrown is not tried again.
    EXPECT_THAT(capture.Messages(), ElementsAre(c.message));
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_EQ(before.current, 1.0f);
    EXPECT_EQ(after.current, 1.0f);
    EXPECT_EQ(completions, c.where == Where::Completion ? 3 : 2);
    // A broken getter fails before the first write. A broken completion comes after all 12 writes
    // of 0.1 s.
    const std::size_t expectedWrites = c.where == Where::Getter ? 0 : c.where == Where::Completion ? 12 : 3;
    EXPECT_EQ(failing.writes.size(), expectedWrites);
  }
}

TEST_F(TweenTest, ATweenWithoutOwnerIsLoggedAsTheScenes) {
  Engine::LogCapture capture;
  Value value;
  Linear(value, 1.0f, 0.1f).OnComplete([] { throw std::logic_error("late"); });
  RunFrames(12);
  EXPECT_THAT(capture.Messages(), ElementsAre("late (uncaught in the completion of a tween of the scene)"));
}

// Both tweens have duration 0, so the second would finish in frame 1 as well if the running pass
// picked up tweens added to it. A chain of completions therefore takes a frame per link and cannot
// keep one frame from ending.
TEST_F(TweenTest, ATweenMadeByACallbackStartsInTheNextFrame) {
  Value value;
  std::vector<std::string> notes;
  Linear(value, 1.0f, 0.0f).OnComplete([&] {
    notes.push_back("first done in " + std::to_string(Time::FrameCount()));
    Linear(value, 3.0f, 0.0f).OnComplete([&] {
      notes.push_back("second done in " + std::to_string(Time::FrameCount()));
    });
  });
  RunFrames(3);
  EXPECT_THAT(notes, ElementsAre("first done in 1", "second done in 2"));
  EXPECT_EQ(value.current, 3.0f);
}

TEST_F(TweenTest, RunsInTheTweensPhaseAfterRoutinesAndBeforeLateUpdate) {
  std::vector<std::string> order;
  auto* hooks = Create("Hooks")->AddComponent<EngineTest::Hooks>();
  hooks->onUpdate = [&] { order.push_back("Update"); };
  // Registered before the routines and the tween, yet expected last: the order comes from the
  // frame's phases, not from the order of registration.
  hooks->onLateUpdate = [&] { order.push_back("LateUpdate"); };
  scene.AttachPhase(Engine::FramePhase::Routines, [&] { order.push_back("routines"); });
  Value value;
  Linear(value, 1.0f, 1.0f).OnUpdate([&] { order.push_back("tween"); });
  RunFrames(1);
  EXPECT_THAT(order, ElementsAre("Update", "routines", "tween", "LateUpdate"));
}

TEST_F(TweenTest, TransformBuildersMoveTheirAxesAndLeaveTheOthers) {
  Engine::GameObject* object = Create("Moved");
  Engine::Transform& transform = object->GetTransform();
  transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
  transform.SetLocalScale({0.0f, 0.0f, 0.0f});

  // This tween and the next share one position vector. Each may write only its own axis, or one
  // would put back an old value of the other.
  Tweens().LocalMoveX(transform, 11.0f, 0.5f).SetEase(Easing::Linear);
  // The delay ends exactly at frame 30, where the start is written, so y is still 2 at the first
  // check. At frame 45 it is 2 - 10 * 15 / 30 = -3, while x is 1 + 10 * 45 / 60 = 8.5.
  Tweens().LocalMoveY(transform, -8.0f, 0.25f).SetEase(Easing::Linear).SetDelay(0.25f);
  Tweens().LocalScale(transform, 2.0f, 0.5f).SetEase(Easing::Linear);
  RunFrames(30);
  EXPECT_TRUE(Near(transform.LocalPosition(), {6.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(Near(transform.LocalScale(), {1.0f, 1.0f, 1.0f}));
  RunFrames(15);
  EXPECT_TRUE(Near(transform.LocalPosition(), {8.5f, -3.0f, 3.0f}));
  RunFrames(15);
  EXPECT_EQ(transform.LocalPosition(), (Vector3{11.0f, -8.0f, 3.0f}));
  EXPECT_EQ(transform.LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));

  Tweens().LocalMoveZ(transform, 5.0f, 0.1f);
  Tweens().LocalScale(transform, Vector3{1.0f, 3.0f, 0.5f}, 0.1f);
  RunFrames(12);
  EXPECT_EQ(transform.LocalPosition(), (Vector3{11.0f, -8.0f, 5.0f}));
  EXPECT_EQ(transform.LocalScale(), (Vector3{1.0f, 3.0f, 0.5f}));

  Tweens().LocalMove(transform, Vector3{0.0f, 1.0f, 0.0f}, 0.5f).SetEase(Easing::Linear);
  RunFrames(30);
  EXPECT_TRUE(Near(transform.LocalPosition(), {5.5f, -3.5f, 2.5f}));
  RunFrames(30);
  EXPECT_EQ(transform.LocalPosition(), (Vector3{0.0f, 1.0f, 0.0f}));
}

TEST_F(TweenTest, ColourTweensMoveEveryChannelOrOnlyTheAlpha) {
  Color tinted{0.2f, 0.4f, 0.6f, 0.0f};
  Color faded{0.3f, 0.3f, 0.3f, 1.0f};
  auto get = [](Color& c) { return [&c] { return c; }; };
  auto set = [](Color& c) { return [&c](Color v) { c = v; }; };
  Tweens().To(get(tinted), set(tinted), Color{1.0f, 0.0f, 0.2f, 1.0f}, 0.5f).SetEase(Easing::Linear);
  // Only alpha is animated, but the setter takes a whole colour. The other channels come from the
  // getter at the update, so a change made by other code in the meantime survives.
  Tweens().Fade(get(faded), set(faded), 0.0f, 0.5f).SetEase(Easing::Linear);
  RunFrames(30);
  EXPECT_NEAR(tinted.r, 0.6f, 1e-4f);
  EXPECT_NEAR(tinted.g, 0.2f, 1e-4f);
  EXPECT_NEAR(tinted.b, 0.4f, 1e-4f);
  EXPECT_NEAR(tinted.a, 0.5f, 1e-4f);
  faded.r = 0.9f;  // read again at each update
  RunFrames(1);
  EXPECT_EQ(faded.r, 0.9f);
  EXPECT_EQ(faded.g, 0.3f);
  RunFrames(29);
  EXPECT_EQ(tinted, (Color{1.0f, 0.0f, 0.2f, 1.0f}));
  EXPECT_EQ(faded, (Color{0.9f, 0.3f, 0.3f, 0.0f}));
}

// The tween animation component.
class TweenAnimationTest : public TweenTest {
 protected:
  TweenAnimation* Pop(TweenAnimation::SceneValues values) {
    return Create("Counter")->AddComponent<TweenAnimation>(std::move(values));
  }
  // 1.5 down to 1 in 30 frames, linearly, so frame 15 is at 1.25. autoPlay keeps its default,
  // which leaves the animation idle until Play.
  static TweenAnimation::SceneValues ScaleDown() {
    TweenAnimation::SceneValues values;
    values.target = TweenAnimationTarget::LocalScale;
    values.from = Vector3{1.5f, 1.5f, 1.5f};
    values.to = Vector3{1.0f, 1.0f, 1.0f};
    values.duration = 0.25f;
    values.easing = Easing::Linear;
    return values;
  }
  static Vector3 Uniform(float s) { return {s, s, s}; }
};

TEST_F(TweenAnimationTest, PlaysOnceFromItsStartToItsEnd) {
  TweenAnimation* animation = Pop(ScaleDown());
  Engine::Transform& transform = animation->GetTransform();
  RunFrames(5);
  EXPECT_EQ(transform.LocalScale(), Uniform(1.0f)) << "nothing moves before Play";
  EXPECT_FALSE(animation->IsPlaying());

  animation->Play();
  EXPECT_TRUE(animation->IsPlaying());
  RunFrames(15);
  EXPECT_TRUE(Near(transform.LocalScale(), Uniform(1.25f)));
  RunFrames(15);
  EXPECT_EQ(transform.LocalScale(), Uniform(1.0f));
  EXPECT_TRUE(animation->IsComplete());
  EXPECT_FALSE(animation->IsPlaying());

  // A scale no run would produce, so even a single write by the second Play would show.
  transform.SetLocalScale(Uniform(4.0f));
  animation->Play();  // complete: Play alone does not run it again
  RunFrames(30);
  EXPECT_EQ(transform.LocalScale(), Uniform(4.0f));
}

TEST_F(TweenAnimationTest, RestartRewindPlayRunsItAgainFromItsBeginning) {
  TweenAnimation::SceneValues values = ScaleDown();
  values.delay = 0.05f;
  TweenAnimation* animation = Pop(values);
  Engine::Transform& transform = animation->GetTransform();
  // The order matters: Restart on its own already plays, Rewind puts the start value back and
  // stops, and Play sets off from there.
  auto replay = [&] {
    animation->Restart();
    animation->Rewind();
    animation->Play();
  };
  // Expects the start value at once, before a frame runs. The delay of 0.05 s takes 6 frames, the
  // last of which is at progress 0; 15 of the 30 moving frames then give 1.25.
  auto runsFromItsBeginning = [&] {
    EXPECT_EQ(transform.LocalScale(), Uniform(1.5f));
    EXPECT_TRUE(animation->IsPlaying());
    RunFrames(6);
    EXPECT_EQ(transform.LocalScale(), Uniform(1.5f)) << "the delay comes again";
    RunFrames(15);
    EXPECT_TRUE(Near(transform.LocalScale(), Uniform(1.25f)));
  };

  replay();
  runsFromItsBeginning();
  RunFrames(15);
  EXPECT_EQ(transform.LocalScale(), Uniform(1.0f));
  EXPECT_TRUE(animation->IsComplete());

  replay();  // after it has completed
  runsFromItsBeginning();
  // The run being replaced still has 15 frames to go. A tween left over from it would keep writing
  // and disturb the values checked next.
  replay();  // halfway through a run
  runsFromItsBeginning();
  RunFrames(14);
  EXPECT_FALSE(animation->IsComplete());
  RunFrames(1);
  EXPECT_EQ(transform.LocalScale(), Uniform(1.0f));
  EXPECT_TRUE(animation->IsComplete());
  EXPECT_EQ(scene.Tweens().ActiveCount(), 0u) << "a replay leaves no tween of an earlier run behind";
}

TEST_F(TweenAnimationTest, RewindGoesBackToTheStartAndStays) {
  TweenAnimation* animation = Pop(ScaleDown());
  Engine::Transform& transform = animation->GetTransform();
  animation->Play();
  RunFrames(10);
  // Writes the start without waiting for a frame and leaves the animation neither playing nor
  // complete. That is why a plain Play runs it again afterwards, which it does not do after a
  // completed run.
  animation->Rewind();
  EXPECT_EQ(transform.LocalScale(), Uniform(1.5f));
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_FALSE(animation->IsComplete());
  RunFrames(60);
  EXPECT_EQ(transform.LocalScale(), Uniform(1.5f));
  animation->Play();
  RunFrames(30);
  EXPECT_EQ(transform.LocalScale(), Uniform(1.0f));
}

TEST_F(TweenAnimationTest, AValueWithoutAStartKeepsTheOneFoundWhenFirstPlayed) {
  Value value{40.0f};
  // from stays unset, so the start is read through the getter when the animation first plays. That
  // 40 is kept: Restart goes back to it although the value is 100 by then.
  TweenAnimation::SceneValues values;
  values.target = TweenAnimationTarget::Value;
  values.getter = value.Getter();
  values.setter = value.Setter();
  values.to = Vector3{100.0f, 0.0f, 0.0f};
  values.duration = 0.1f;
  values.ignoreTimeScale = true;
  values.autoPlay = true;
  TweenAnimation* animation = Pop(values);

  Time::SetTimeScale(0.0f);
  RunFrames(12);
  EXPECT_EQ(value.current, 100.0f);
  EXPECT_TRUE(animation->IsComplete());
  // Also plays again, as the 6 frames after it show. The default OutQuad gives 0.75 at the half:
  // 40 + 60 * 0.75 = 85.
  animation->Restart();
  EXPECT_EQ(value.current, 40.0f);
  RunFrames(6);
  EXPECT_NEAR(value.current, 40.0f + 60.0f * Engine::Evaluate(Easing::OutQuad, 0.5f), 1e-3f);
}

TEST_F(TweenAnimationTest, PositionAnimationStopsWithItsObject) {
  TweenAnimation::SceneValues values;
  values.target = TweenAnimationTarget::LocalPosition;
  values.from = Vector3{0.0f, -2.0f, 0.0f};
  values.to = Vector3{0.0f, 2.0f, 0.0f};
  values.duration = 0.5f;
  TweenAnimation* animation = Pop(values);
  animation->Play();
  RunFrames(10);
  EXPECT_TRUE(animation->IsPlaying());
  // Only 10 of 60 frames are done, so the tween cannot have ended by itself when the scheduler is
  // found empty.
  scene.Destroy(&animation->GetGameObject());
  RunFrames(1);
  EXPECT_EQ(scene.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenAnimationTest, AValueNeedsASetter) {
  TweenAnimation::SceneValues values;
  values.target = TweenAnimationTarget::Value;
  // Refused while the component is being added, not at the first write of a run.
  EXPECT_THROW(Pop(values), std::invalid_argument);
}

}  // namespace
