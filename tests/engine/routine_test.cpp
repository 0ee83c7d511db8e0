// Timed routines: when their steps run, what they wait for, and how they end.

#include "engine/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/log_capture.h"
#include "engine/time.h"
#include "engine_test_support.h"

namespace {

using Engine::NextFrame;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Time;
using Engine::WaitForRoutine;
using Engine::WaitForSeconds;
using EngineTest::Hooks;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Frames = std::vector<std::int64_t>;
using Notes = std::vector<std::string>;

// GCC 12 destroys an aggregate awaitable built in a co_await twice; WaitForRoutine holds a
// reference to the other routine, so it must stay a type with a constructor.
static_assert(!std::is_aggregate_v<WaitForRoutine>);

// Sets its flag when the routine's frame is freed.
struct FrameGuard {
  // The flag must outlive the routine's frame, since the destructor writes through it whenever the
  // frame goes, even at teardown. Null means nobody is watching.
  bool* freed;
  ~FrameGuard() {
    if (freed != nullptr) *freed = true;
  }
};

// Owns routines; the handle lets a routine reach its own.
class Host : public Engine::Component {
 public:
  RoutineHandle handle;
};

Routine WaitThenNote(float seconds, Frames* frames) {
  co_await WaitForSeconds{seconds};
  frames->push_back(Time::FrameCount());
}

// Never ends by itself; it has to be stopped from outside. The guard is a local kept in the
// coroutine's frame, so freeing the suspended routine runs its destructor and sets the flag.
Routine EveryFrame(Frames* frames, bool* freed = nullptr) {
  FrameGuard guard{freed};
  for (;;) {
    frames->push_back(Time::FrameCount());
    co_await NextFrame{};
  }
}

// The name is taken by value because a coroutine copies its parameters into its frame; a reference
// to a temporary string would dangle after the first suspension. Started in frame 0 with a
// frameCount of 3 it ends in frame 3; with 0 it ends inside StartCoroutine.
Routine Steps(int frameCount, Notes* notes, std::string name) {
  notes->push_back(name + " begins");
  for (int i = 0; i < frameCount; ++i) co_await NextFrame{};
  notes->push_back(name + " ends in frame " + std::to_string(Time::FrameCount()));
}

Routine AwaitOther(RoutineHandle other, Notes* notes) {
  notes->push_back("waiter waits");
  co_await WaitForRoutine{other};
  notes->push_back("waiter goes on in frame " + std::to_string(Time::FrameCount()));
}

// The co_await in the loop makes this a coroutine even when frameCount is 0, so the throw happens
// inside the routine and not in a plain function call.
Routine FailAfter(int frameCount, std::string message) {
  for (int i = 0; i < frameCount; ++i) co_await NextFrame{};
  throw std::runtime_error(message);
}

Routine StopsItself(Host* host, Notes* notes) {
  notes->push_back("first step");
  co_await NextFrame{};
  // The handle is stored only after StartCoroutine returns, and that call runs the first step, so
  // the stop has to come after a suspension; before it the handle would still be empty. Stopping
  // must not free the frame this code is running in, or the next note could not be written.
  host->StopCoroutine(host->handle);
  notes->push_back("still runs until it suspends");
  co_await NextFrame{};
  notes->push_back("never");
}

class RoutineTest : public EngineTest::SceneTest {
 protected:
  Host* CreateHost(const std::string& name = "host", Engine::Transform* parent = nullptr) {
    return Create(name, parent)->AddComponent<Host>();
  }
};

TEST_F(RoutineTest, TheFirstStepRunsAtOnceAndTheRestInLaterFrames) {
  Notes notes;
  Host* host = CreateHost();
  // StartCoroutine runs the body up to its first co_await before it returns, so the first note is
  // there with no frame run. Two NextFrame waits then end the routine in frame 2, and an ended
  // routine leaves the active count.
  const RoutineHandle handle = host->StartCoroutine(Steps(2, &notes, "r"));
  EXPECT_THAT(notes, ElementsAre("r begins"));
  EXPECT_TRUE(handle.IsRunning());

  RunFrames(1);
  EXPECT_THAT(notes, ElementsAre("r begins"));
  RunFrames(1);
  EXPECT_THAT(notes, ElementsAre("r begins", "r ends in frame 2"));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(scene.Routines().ActiveCount(), 0u);
}

struct WaitCase {
  const char* name;
  float seconds;
  float frameTime;
  float timeScale;
  // The first frame in which the scaled frame times add up to the wait, counted from a start in
  // frame 0. For HalfSpeed a frame counts 1/120 * 0.5 = 1/240 s, so 0.2 s takes 48 frames.
  std::int64_t resumeFrame;
};

class WaitForSecondsTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitForSecondsTest, AWaitResumesInTheFirstFrameItsGameTimeHasPassed) {
  const WaitCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  Frames resumed;
  CreateHost()->StartCoroutine(WaitThenNote(c.seconds, &resumed));

  // Stops one frame short, so a resume one frame early is caught. For NoWait that is zero frames,
  // which shows that even a wait of 0 s suspends. The ten frames after it also show that the
  // routine resumes just once.
  RunFrames(static_cast<int>(c.resumeFrame) - 1, c.frameTime);
  EXPECT_THAT(resumed, IsEmpty()) << "resumed too early";
  RunFrames(10, c.frameTime);
  EXPECT_THAT(resumed, ElementsAre(c.resumeFrame));
}

// DoubleSpeed counts 0.2 s a frame, so 0.25 s has passed in frame 2, not in frame 1.
// LongFramesAreCapped is given frames of 1 s yet resumes in the third, so each must count for less
// than half a second; uncapped it would resume in frame 1.
INSTANTIATE_TEST_SUITE_P(Waits, WaitForSecondsTest,
                         ::testing::Values(WaitCase{"FifthOfASecondAt120Hz", 0.2f, 1.0f / 120.0f, 1.0f, 24},
                                           WaitCase{"HalfASecondAt60Hz", 0.5f, 1.0f / 60.0f, 1.0f, 30},
                                           WaitCase{"TenthOfASecondAt30Hz", 0.1f, 1.0f / 30.0f, 1.0f, 3},
                                           WaitCase{"HalfSpeed", 0.2f, 1.0f / 120.0f, 0.5f, 48},
                                           WaitCase{"DoubleSpeed", 0.25f, 0.1f, 2.0f, 2},
                                           WaitCase{"LongFramesAreCapped", 1.0f, 1.0f, 1.0f, 3},
                                           WaitCase{"NoWait", 0.0f, 1.0f / 120.0f, 1.0f, 1}),
                         [](const ::testing::TestParamInfo<WaitCase>& test) { return std::string(test.param.name); });

TEST_F(RoutineTest, AWaitStartedDuringAFrameCountsFromThatFrame) {
  Frames resumed;
  Host* host = CreateHost();
  auto* starter = Create("starter")->AddComponent<Hooks>();
  starter->onUpdate = [&] {
    // The wait of 0.2 s takes 24 frames of 1/120 s. Begun in frame 10, it must resume in frame 34,
    // so nothing is noted after 33 frames.
    if (Time::FrameCount() == 10) host->StartCoroutine(WaitThenNote(0.2f, &resumed));
  };

  RunFrames(33);
  EXPECT_THAT(resumed, IsEmpty());
  RunFrames(5);
  EXPECT_THAT(resumed, ElementsAre(34));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsAWait) {
  Frames resumed;
  CreateHost()->StartCoroutine(WaitThenNote(0.1f, &resumed));  // 12 frames of game time
  RunFrames(6);

  Time::SetTimeScale(0.0f);
  RunFrames(100);
  EXPECT_THAT(resumed, IsEmpty());

  Time::SetTimeScale(1.0f);
  // Six of the twelve frames passed before the hold, and the hundred held frames add nothing. Five
  // more make eleven, still short; the next one makes twelve, in frame 6 + 100 + 6 = 112.
  RunFrames(5);
  EXPECT_THAT(resumed, IsEmpty());
  RunFrames(5);
  EXPECT_THAT(resumed, ElementsAre(112));
}

TEST_F(RoutineTest, NextFrameResumesOnceInEveryFrame) {
  Frames frames;
  CreateHost()->StartCoroutine(EveryFrame(&frames));
  RunFrames(3);
  EXPECT_THAT(frames, ElementsAre(0, 1, 2, 3));
}

TEST_F(RoutineTest, ARoutineStartedInUpdateResumesFromTheNextFrame) {
  Frames frames;
  Host* host = CreateHost();
  auto* starter = Create("starter")->AddComponent<Hooks>();
  starter->onUpdate = [&] {
    // The first step runs here, within frame 2's update. The 2 must appear just once: a routine
    // started now must not be resumed again later in the same frame.
    if (Time::FrameCount() == 2) host->StartCoroutine(EveryFrame(&frames));
  };
  RunFrames(4);
  EXPECT_THAT(frames, ElementsAre(2, 3, 4));
}

TEST_F(RoutineTest, WaitForRoutineResumesWhenTheOtherEnds) {
  Notes notes;
  Host* host = CreateHost();
  const RoutineHandle inner = host->StartCoroutine(Steps(3, &notes, "inner"));
  const RoutineHandle waiter = host->StartCoroutine(AwaitOther(inner, &notes));

  RunFrames(2);
  EXPECT_THAT(notes, ElementsAre("inner begins", "waiter waits"));
  EXPECT_TRUE(waiter.IsRunning());

  // The inner routine ends in frame 3, and the waiter must go on in that same frame, not one
  // later.
  RunFrames(1);
  EXPECT_THAT(notes, ElementsAre("inner begins", "waiter waits", "inner ends in frame 3", "waiter goes on in frame 3"));
  EXPECT_FALSE(waiter.IsRunning());
}

TEST_F(RoutineTest, WaitForRoutineOfARoutineThatHasEndedGoesOnAtOnce) {
  Notes notes;
  Host* host = CreateHost();
  const RoutineHandle finished = host->StartCoroutine(Steps(0, &notes, "quick"));
  ASSERT_FALSE(finished.IsRunning());

  const RoutineHandle waiter = host->StartCoroutine(AwaitOther(finished, &notes));
  // A default handle names no routine, and waiting for it is like waiting for one that has ended.
  // No frame runs in this test, so both waiters go on in frame 0.
  host->StartCoroutine(AwaitOther(RoutineHandle{}, &notes));
  EXPECT_THAT(notes, ElementsAre("quick begins", "quick ends in frame 0", "waiter waits", "waiter goes on in frame 0",
                                 "waiter waits", "waiter goes on in frame 0"));
  EXPECT_FALSE(waiter.IsRunning());
}

TEST_F(RoutineTest, WaitForRoutineGoesOnWhenTheOtherIsStopped) {
  Notes notes;
  Host* other = CreateHost("other");
  Host* host = CreateHost();
  // Left alone this would take 100 frames, so the waiter can go on in frame 2 only because the
  // inner routine was stopped; its closing note never appears.
  const RoutineHandle inner = other->StartCoroutine(Steps(100, &notes, "inner"));
  host->StartCoroutine(AwaitOther(inner, &notes));
  RunFrames(1);

  scene.Destroy(&other->GetGameObject());
  RunFrames(1);
  EXPECT_THAT(notes, ElementsAre("inner begins", "waiter waits", "waiter goes on in frame 2"));
}

// Ways the owner's object can end its routines.
struct EndCase {
  const char* name;
  std::function<void(Engine::Scene&, Engine::GameObject& owner, Engine::GameObject& parent)> end;
};

class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEndTest, RoutinesStopWithTheirOwnersObject) {
  Frames frames;
  bool freed = false;
  Engine::GameObject* parent = Create("parent");
  const Engine::Ref<Engine::GameObject> parentRef(parent);
  Host* host = CreateHost("host", &parent->GetTransform());
  const RoutineHandle handle = host->StartCoroutine(EveryFrame(&frames, &freed));
  RunFrames(2);
  ASSERT_THAT(frames, ElementsAre(0, 1, 2));

  // In the destroyed cases host dangles after this call, and with ParentDestroyed so does parent.
  // What follows reads only the routine handle, the flag and parentRef, which do not need the
  // objects alive.
  GetParam().end(scene, host->GetGameObject(), *parent);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(freed);

  RunFrames(3);
  // Switches a deactivated parent back on, to show that a stopped routine does not start again
  // with its object. A destroyed parent is skipped.
  if (parentRef) parentRef->SetActive(true);
  RunFrames(3);
  EXPECT_THAT(frames, ElementsAre(0, 1, 2));
  EXPECT_EQ(scene.Routines().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineEndTest,
    ::testing::Values(EndCase{"ObjectDeactivated",
                              [](Engine::Scene&, Engine::GameObject& owner, Engine::GameObject&) {
                                // Off and on again at once: the routine must end at the switch
                                // off, and the switch on must not bring it back.
                                owner.SetActive(false);
                                owner.SetActive(true);
                              }},
                      EndCase{"ParentDeactivated", [](Engine::Scene&, Engine::GameObject&,
                                                      Engine::GameObject& parent) { parent.SetActive(false); }},
                      EndCase{"ObjectDestroyed",
                              [](Engine::Scene& scene, Engine::GameObject& owner, Engine::GameObject&) {
                                scene.Destroy(&owner);
                                // The test checks the handle and the flag with no frame run in
                                // between, so the marked object has to be flushed here.
                                scene.FlushDestroyed();
                              }},
                      EndCase{"ParentDestroyed",
                              [](Engine::Scene& scene, Engine::GameObject&, Engine::GameObject& parent) {
                                scene.Destroy(&parent);
                                scene.FlushDestroyed();
                              }}),
    [](const ::testing::TestParamInfo<EndCase>& test) { return std::string(test.param.name); });

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
  Frames stopped;
  Frames kept;
  bool freed = false;
  Host* host = CreateHost();
  const RoutineHandle handle = host->StartCoroutine(EveryFrame(&stopped, &freed));
  host->StartCoroutine(EveryFrame(&kept));
  RunFrames(1);

  host->StopCoroutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(freed);
  RunFrames(2);
  EXPECT_THAT(stopped, ElementsAre(0, 1));
  EXPECT_THAT(kept, ElementsAre(0, 1, 2, 3));

  // Stopping again, or stopping nothing, is harmless.
  host->StopCoroutine(handle);
  host->StopCoroutine(RoutineHandle{});
  RunFrames(1);
  EXPECT_THAT(kept, ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(RoutineTest, StopAllCoroutinesStopsOnlyThatComponentsRoutines) {
  Frames first;
  Frames second;
  Frames other;
  Host* host = CreateHost();
  // Sits on the same object as host, so the test tells stopping by component from stopping by
  // object.
  Host* neighbour = host->GetGameObject().AddComponent<Host>();
  host->StartCoroutine(EveryFrame(&first));
  host->StartCoroutine(EveryFrame(&second));
  neighbour->StartCoroutine(EveryFrame(&other));
  RunFrames(1);

  host->StopAllCoroutines();
  RunFrames(2);
  EXPECT_THAT(first, ElementsAre(0, 1));
  EXPECT_THAT(second, ElementsAre(0, 1));
  EXPECT_THAT(other, ElementsAre(0, 1, 2, 3));
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextSuspension) {
  Notes notes;
  Host* host = CreateHost();
  host->handle = host->StartCoroutine(StopsItself(host, &notes));
  RunFrames(3);
  EXPECT_THAT(notes, ElementsAre("first step", "still runs until it suspends"));
  EXPECT_FALSE(host->handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineCanStartAnotherWhoseFirstStepRunsAtOnce) {
  Notes notes;
  Host* host = CreateHost();
  // Takes what it needs as parameters, which are copied into the coroutine's frame; captures would
  // stay in the lambda object, which a suspended routine could outlive.
  auto outer = [](Host* owner, Notes* log) -> Routine {
    log->push_back("outer begins");
    // Runs the inner routine to its first wait and returns, so its note falls between the two of
    // the outer one. The outer routine ends without waiting, and the inner ends alone in frame 1.
    owner->StartCoroutine(Steps(1, log, "inner"));
    log->push_back("outer goes on");
    co_return;
  };
  host->StartCoroutine(outer(host, &notes));
  RunFrames(1);
  EXPECT_THAT(notes, ElementsAre("outer begins", "inner begins", "outer goes on", "inner ends in frame 1"));
}

TEST_F(RoutineTest, AnExceptionEndsItsRoutineAndIsLoggedWithoutTouchingOthers) {
  Engine::LogCapture capture;
  Frames kept;
  Host* host = CreateHost("Thrower");
  const RoutineHandle failing = host->StartCoroutine(FailAfter(2, "routine failed"));
  // Throws inside StartCoroutine. The exception is logged with the object's name and does not
  // reach this caller, which gets a handle that has already ended.
  const RoutineHandle failingAtOnce = host->StartCoroutine(FailAfter(0, "failed at once"));
  host->StartCoroutine(EveryFrame(&kept));
  EXPECT_FALSE(failingAtOnce.IsRunning());
  EXPECT_THAT(capture.Messages(), ElementsAre("failed at once (uncaught in a routine of Thrower)"));

  RunFrames(4);
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_THAT(capture.Messages(), ElementsAre("failed at once (uncaught in a routine of Thrower)",
                                              "routine failed (uncaught in a routine of Thrower)"));
  EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2);
  EXPECT_THAT(kept, ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
  Engine::LogCapture capture;
  Frames frames;
  Host* host = CreateHost("sleeper");
  host->GetGameObject().SetActive(false);

  // The refusal is logged and comes back as a handle that is not running. Not even the first step
  // runs, and activating the object later does not start it.
  const RoutineHandle handle = host->StartCoroutine(EveryFrame(&frames));
  EXPECT_FALSE(handle.IsRunning());
  host->GetGameObject().SetActive(true);
  RunFrames(2);
  EXPECT_THAT(frames, IsEmpty());
  EXPECT_THAT(capture.Messages(), ElementsAre("A routine cannot start on sleeper: the object is inactive"));
  EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1);
}

}  // namespace
