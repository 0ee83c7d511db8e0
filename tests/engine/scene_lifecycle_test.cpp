// The lifecycle calls a component gets from the scene, and when.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/time.h"
#include "engine_test_support.h"

namespace {

using EngineTest::Hooks;
using EngineTest::Journal;
using EngineTest::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Drives a scene by creation, activation, frames and destruction, and compares the calls its
// components receive with the exact order expected. Recorders append strings such as "a:Awake" to
// a journal the test reads, so clearing it between steps narrows a check to the calls that follow.
// Two parameterised suites go further: one varies the state an object is in when it is destroyed,
// the other varies which callback throws. In both, Destroy comes first and FlushDestroyed then
// makes the final calls.
class LifecycleTest : public EngineTest::SceneTest {};

TEST_F(LifecycleTest, AwakeThenOnEnableRunWhenTheComponentIsAdded) {
  CreateRecorded("a");
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
  CreateRecorded("a");
  // Creation has already journaled Awake and OnEnable, so they are dropped to leave only what the
  // frame does.
  journal.clear();

  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("a:Start", "a:Update", "a:LateUpdate"));

  journal.clear();
  RunFrames(2);
  // ElementsAre matches the whole journal, so a second Start in either frame would fail here.
  EXPECT_THAT(journal, ElementsAre("a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, ComponentsCreatedBeforeAFrameStartBeforeItsInputIsHandled) {
  CreateRecorded("a");
  journal.clear();
  // The phase callback writes to the same journal as the recorder, which makes the order between
  // input and lifecycle calls visible.
  scene.AttachPhase(Engine::FramePhase::Input, [&] { journal.push_back("input"); });

  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("a:Start", "input", "a:Update", "a:LateUpdate"));
}

// Together with the test above this means that pending Starts are run on both sides of the input
// phase: before it for objects that already exist, and again before Update for those that input
// creates.
TEST_F(LifecycleTest, AComponentCreatedByInputStartsAndUpdatesInTheSameFrame) {
  bool spawned = false;
  scene.AttachPhase(Engine::FramePhase::Input, [&] {
    // The callback belongs to the phase and not to a single frame, so the flag limits it to one
    // object.
    if (!spawned) CreateRecorded("spawned");
    spawned = true;
  });

  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("spawned:Awake", "spawned:OnEnable", "spawned:Start", "spawned:Update",
                                   "spawned:LateUpdate"));
}

TEST_F(LifecycleTest, AComponentCreatedDuringUpdateStartsInTheNextFrame) {
  // Hooks runs a function supplied by the test and writes nothing to the journal, so the spawner
  // does not show up in the expected calls.
  auto* spawner = Create("spawner")->AddComponent<Hooks>();
  spawner->onUpdate = [&] {
    // The clock has already advanced when Update runs, so the first frame reads 1 here. The
    // condition also keeps the second frame from spawning another object.
    if (Engine::Time::FrameCount() == 1) CreateRecorded("spawned");
  };

  RunFrames(1);
  // Awake and OnEnable run at once, inside the spawner's Update. The new component gets no
  // LateUpdate in this frame either, although that phase is still to come, because it has not been
  // started.
  EXPECT_THAT(journal, ElementsAre("spawned:Awake", "spawned:OnEnable"));

  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("spawned:Awake", "spawned:OnEnable", "spawned:Start", "spawned:Update",
                                   "spawned:LateUpdate"));
}

TEST_F(LifecycleTest, ConstructionDefersAwakeAndOnEnableToTheEndOfTheOutermostScope) {
  {
    Engine::Scene::Construction outer(scene);
    {
      Engine::Scene::Construction inner(scene);
      Recorder* root = CreateRecorded("root");
      CreateRecorded("child", &root->GetTransform());
    }
    // Only the inner scope has ended. Scopes nest, and closing an inner one must not release the
    // waiting calls.
    EXPECT_TRUE(scene.IsConstructing());
    EXPECT_THAT(journal, IsEmpty());
    // Created after the inner scope closed but still inside the outer one, so it has to wait as
    // well.
    CreateRecorded("late");
    EXPECT_THAT(journal, IsEmpty());
  }
  EXPECT_FALSE(scene.IsConstructing());
  // The calls come in creation order and object by object: root gets both of its calls before
  // child is awoken, rather than every Awake running ahead of the first OnEnable.
  EXPECT_THAT(journal, ElementsAre("root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable", "late:Awake",
                                   "late:OnEnable"));
}

TEST_F(LifecycleTest, AnObjectDeactivatedDuringConstructionIsNotAwokenWhenItEnds) {
  Recorder* built = nullptr;
  {
    Engine::Scene::Construction construction(scene);
    built = CreateRecorded("built");
    // Whether an object is awoken is decided by its state when the scope ends, not by its state
    // when it was created.
    built->GetGameObject().SetActive(false);
  }
  EXPECT_THAT(journal, IsEmpty());

  built->GetGameObject().SetActive(true);
  // Awake was put off, not dropped. The first activation outside the scope makes both calls
  // immediately, without a frame.
  EXPECT_THAT(journal, ElementsAre("built:Awake", "built:OnEnable"));
}

TEST_F(LifecycleTest, SetActiveDisablesAndReenablesTheObjectsComponents) {
  Recorder* a = CreateRecorded("a");
  // One frame gets Start out of the way, so the later checks can show that enabling the object
  // again does not repeat it.
  RunFrames(1);
  journal.clear();

  a->GetGameObject().SetActive(false);
  EXPECT_THAT(journal, ElementsAre("a:OnDisable"));
  EXPECT_FALSE(a->IsActiveAndEnabled());

  // Inactive objects are not updated, and a repeated SetActive changes nothing.
  RunFrames(2);
  a->GetGameObject().SetActive(false);
  EXPECT_THAT(journal, ElementsAre("a:OnDisable"));

  a->GetGameObject().SetActive(true);
  RunFrames(1);
  // The journal has not been cleared since the first deactivation. The single OnDisable shows that
  // the repeated SetActive was silent, and Start is missing because it already ran in the first
  // frame.
  EXPECT_THAT(journal, ElementsAre("a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsActiveDescendants) {
  Recorder* root = CreateRecorded("root");
  Recorder* child = CreateRecorded("child", &root->GetTransform());
  CreateRecorded("grandchild", &child->GetTransform());
  Recorder* hidden = CreateRecorded("hidden", &root->GetTransform());
  // This object is switched off by its own flag before the root is touched, to tell that flag
  // apart from a state inherited from an ancestor.
  hidden->GetGameObject().SetActive(false);
  journal.clear();

  root->GetGameObject().SetActive(false);
  // Calls go from parent to child. The hidden object is absent because it had its OnDisable
  // earlier, before the journal was cleared.
  EXPECT_THAT(journal, ElementsAre("root:OnDisable", "child:OnDisable", "grandchild:OnDisable"));
  // Deactivating the root leaves the flags of its descendants alone. The child still wants to be
  // active and is inactive only through its ancestor, which is how the scene knows what to bring
  // back later.
  EXPECT_TRUE(child->GetGameObject().ActiveSelf());
  EXPECT_FALSE(child->GetGameObject().ActiveInHierarchy());

  journal.clear();
  root->GetGameObject().SetActive(true);
  // Only objects whose own flag is still set return with the root, so hidden gets no OnEnable.
  EXPECT_THAT(journal, ElementsAre("root:OnEnable", "child:OnEnable", "grandchild:OnEnable"));
  EXPECT_TRUE(child->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(hidden->GetGameObject().ActiveSelf());
  EXPECT_FALSE(hidden->GetGameObject().ActiveInHierarchy());
}

TEST_F(LifecycleTest, MovingAnObjectUnderAnInactiveParentDisablesIt) {
  Engine::GameObject* inactive = Create("inactive");
  inactive->SetActive(false);
  Recorder* mover = CreateRecorded("mover");
  journal.clear();

  // SetActive is not called on the mover. Changing the parent alone has to re-evaluate whether the
  // object is active in the hierarchy.
  mover->GetTransform().SetParent(&inactive->GetTransform());
  EXPECT_THAT(journal, ElementsAre("mover:OnDisable"));
  EXPECT_FALSE(mover->GetGameObject().ActiveInHierarchy());

  // A null parent makes it a root again, so its own flag decides and OnEnable follows. Awake is
  // not repeated.
  mover->GetTransform().SetParent(nullptr);
  EXPECT_THAT(journal, ElementsAre("mover:OnDisable", "mover:OnEnable"));
}

TEST_F(LifecycleTest, AnObjectCreatedInactiveIsAwokenOnItsFirstActivation) {
  Engine::GameObject* object = Create("a");
  // This must come before AddComponent, since adding a component to an active object awakens it on
  // the spot.
  object->SetActive(false);
  object->AddComponent<Recorder>(journal, "a");
  RunFrames(2);
  EXPECT_THAT(journal, IsEmpty());

  object->SetActive(true);
  // Activation itself makes these two calls. Start still waits for the next frame.
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));

  // Awake and Start happen once, however often the object is toggled.
  RunFrames(1);
  object->SetActive(false);
  object->SetActive(true);
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable",
                                   "a:OnEnable", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, AChildCreatedUnderAnInactiveParentIsAwokenWhenTheParentIsActivated) {
  Engine::GameObject* parent = Create("parent");
  parent->SetActive(false);
  // The child's own flag is set, so nothing but the parent holds back its Awake.
  CreateRecorded("child", &parent->GetTransform());
  EXPECT_THAT(journal, IsEmpty());

  parent->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("child:Awake", "child:OnEnable"));
}

TEST_F(LifecycleTest, ADisabledComponentIsNeitherStartedNorUpdatedUntilEnabled) {
  Recorder* a = CreateRecorded("a");
  // Disabled before a frame has run, so the component has been awoken but its Start is still due.
  a->SetEnabled(false);
  RunFrames(2);
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable"));

  a->SetEnabled(true);
  RunFrames(1);
  // Start is postponed while the component is disabled, not lost: two frames pass without it, and
  // it comes in the first frame after enabling, ahead of Update.
  EXPECT_THAT(journal,
              ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, ADisabledComponentGetsNothingWhenItsObjectIsToggled) {
  Recorder* a = CreateRecorded("a");
  a->SetEnabled(false);
  journal.clear();

  a->GetGameObject().SetActive(false);
  // Toggling the object does not touch the component's own enabled flag, so there is no OnEnable
  // when the object comes back.
  a->GetGameObject().SetActive(true);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_FALSE(a->IsActiveAndEnabled());
}

// How an object ends depends on what it went through before.
struct EndingCase {
  // Becomes the last part of the test's name, so it may hold only letters and digits and must be
  // unique within the suite.
  const char* name;
  // Brings the scene into the state to be destroyed. The scene and journal are passed in because
  // the cases are put together before a fixture exists to capture.
  std::function<void(Engine::Scene&, Journal&)> build;
  // Holds only the calls made by the flush, as the journal is cleared once build has run.
  std::vector<std::string> expected;
};

class ObjectEndingTest : public EngineTest::SceneTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ObjectEndingTest, DestructionCallsWhatTheComponentIsDueAtTheFlush) {
  GetParam().build(scene, journal);
  // Compared after the flush to prove that build created something. The check for zero alone would
  // also pass on a scene that was empty from the start.
  const std::size_t before = scene.ObjectCount();
  journal.clear();

  // The loop relies on Destroy leaving Objects() unchanged until the flush. Parents and children
  // are each passed to it, so a child can be destroyed both by itself and along with its parent.
  for (const auto& object : scene.Objects()) scene.Destroy(object.get());
  EXPECT_THAT(journal, IsEmpty());
  scene.FlushDestroyed();

  EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
  EXPECT_LT(scene.ObjectCount(), before);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Two rules cover the expected lists: OnDisable is due if the component is still active and
// enabled at the flush, and OnDestroy is due if it was ever awoken. "Deactivated" was awoken and
// then disabled, so only OnDestroy remains, while "NeverActivated" was not awoken and gets
// neither.
INSTANTIATE_TEST_SUITE_P(
    Endings, ObjectEndingTest,
    ::testing::Values(EndingCase{"Active",
                                 [](Engine::Scene& scene, Journal& journal) {
                                   scene.CreateGameObject("a")->AddComponent<Recorder>(journal, "a");
                                 },
                                 {"a:OnDisable", "a:OnDestroy"}},
                      EndingCase{"StartedAndUpdated",
                                 [](Engine::Scene& scene, Journal& journal) {
                                   scene.CreateGameObject("a")->AddComponent<Recorder>(journal, "a");
                                   // The frame adds Start and the updates, and the ending stays
                                   // the same as without them.
                                   scene.Frame(0.01f);
                                 },
                                 {"a:OnDisable", "a:OnDestroy"}},
                      EndingCase{"Deactivated",
                                 [](Engine::Scene& scene, Journal& journal) {
                                   Engine::GameObject* object = scene.CreateGameObject("a");
                                   object->AddComponent<Recorder>(journal, "a");
                                   // OnDisable comes from this call, before the journal is
                                   // cleared, so the flush must not make it a second time.
                                   object->SetActive(false);
                                 },
                                 {"a:OnDestroy"}},
                      EndingCase{"ComponentDisabled",
                                 [](Engine::Scene& scene, Journal& journal) {
                                   // Switching off the component ends the same way as switching
                                   // off its object.
                                   scene.CreateGameObject("a")->AddComponent<Recorder>(journal, "a")->SetEnabled(false);
                                 },
                                 {"a:OnDestroy"}},
                      EndingCase{"NeverActivated",
                                 [](Engine::Scene& scene, Journal& journal) {
                                   Engine::GameObject* object = scene.CreateGameObject("a");
                                   // With the object inactive first, adding the component does not
                                   // awaken it, and there is nothing for OnDestroy to undo.
                                   object->SetActive(false);
                                   object->AddComponent<Recorder>(journal, "a");
                                 },
                                 {}},
                      EndingCase{
                          "UnderAnInactiveParent",
                          [](Engine::Scene& scene, Journal& journal) {
                            Engine::GameObject* parent = scene.CreateGameObject("parent");
                            parent->SetActive(false);
                            // The object's own flag stays set here, and the inactive parent is
                            // enough to prevent Awake and with it OnDestroy.
                            scene.CreateGameObject("a", &parent->GetTransform())->AddComponent<Recorder>(journal, "a");
                          },
                          {}}),
    [](const ::testing::TestParamInfo<EndingCase>& test) { return std::string(test.param.name); });

// Throws from the one lifecycle method it is told to.
class Faulty : public Engine::Component {
 public:
  // The name has to match one of the strings passed to FailIf below exactly, including case. With
  // another name none of these methods throws.
  explicit Faulty(std::string failingMethod) : failing_(std::move(failingMethod)) {}
  void Awake() override { FailIf("Awake"); }
  void OnEnable() override { FailIf("OnEnable"); }
  void Start() override { FailIf("Start"); }
  void Update() override { FailIf("Update"); }
  void LateUpdate() override { FailIf("LateUpdate"); }
  void OnDisable() override { FailIf("OnDisable"); }
  void OnDestroy() override { FailIf("OnDestroy"); }

 private:
  // The text thrown, such as "Start failed", is the first half of the log message the fault cases
  // expect.
  void FailIf(const std::string& method) {
    if (method == failing_) throw std::runtime_error(method + " failed");
  }
  std::string failing_;
};

struct FaultCase {
  // Serves both as the name handed to Faulty and as the name of the test.
  const char* method;
  // The complete message: the exception's own text, then in brackets the callback it escaped from.
  const char* logged;
};

class CallbackFaultTest : public EngineTest::SceneTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CallbackFaultTest, AnExceptionIsLoggedAndEndsOnlyThatCall) {
  // Capturing has to begin before the faulty component is added, because Awake and OnEnable throw
  // while AddComponent is still running.
  Engine::LogCapture capture;
  // Created first so that it is the front object when it is destroyed below.
  CreateRecorded("witness");
  Engine::GameObject* faulty = Create("Faulty");
  faulty->AddComponent<Faulty>(GetParam().method);

  RunFrames(1);
  scene.Destroy(faulty);
  // The faulty object goes to Destroy first, so a throw that got out of the flush could cost the
  // witness its final calls.
  scene.Destroy(scene.Objects().front().get());
  scene.FlushDestroyed();

  // Exactly one error, so the failure is not reported twice and does not set off errors in later
  // callbacks.
  EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains(GetParam().logged)) << "log holds: " << ::testing::PrintToString(capture.Messages());
  // The witness lives its whole life in order, whichever callback of the other component throws.
  // That includes the two that run during the flush.
  EXPECT_THAT(journal, ElementsAre("witness:Awake", "witness:OnEnable", "witness:Start", "witness:Update",
                                   "witness:LateUpdate", "witness:OnDisable", "witness:OnDestroy"));
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, CallbackFaultTest,
    ::testing::Values(FaultCase{"Awake", "Awake failed (uncaught in Awake of Faulty)"},
                      FaultCase{"OnEnable", "OnEnable failed (uncaught in OnEnable of Faulty)"},
                      FaultCase{"Start", "Start failed (uncaught in Start of Faulty)"},
                      FaultCase{"Update", "Update failed (uncaught in Update of Faulty)"},
                      FaultCase{"LateUpdate", "LateUpdate failed (uncaught in LateUpdate of Faulty)"},
                      FaultCase{"OnDisable", "OnDisable failed (uncaught in OnDisable of Faulty)"},
                      FaultCase{"OnDestroy", "OnDestroy failed (uncaught in OnDestroy of Faulty)"}),
    [](const ::testing::TestParamInfo<FaultCase>& test) { return std::string(test.param.method); });

TEST_F(LifecycleTest, AnExceptionThrownInUpdateIsLoggedEveryFrameAndOthersStillUpdate) {
  Engine::LogCapture capture;
  // Added before the recorder, and its other callbacks run without throwing.
  Create("Faulty")->AddComponent<Faulty>("Update");
  CreateRecorded("after");
  journal.clear();

  RunFrames(2);
  // A throw does not switch the component off: it is called again in the second frame and logs the
  // same message again.
  EXPECT_THAT(capture.Messages(), ElementsAre("Update failed (uncaught in Update of Faulty)",
                                              "Update failed (uncaught in Update of Faulty)"));
  EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2);
  // The frame also carries on to LateUpdate after the throw, not just to the other Updates.
  EXPECT_THAT(journal,
              ElementsAre("after:Start", "after:Update", "after:LateUpdate", "after:Update", "after:LateUpdate"));
}

}  // namespace
