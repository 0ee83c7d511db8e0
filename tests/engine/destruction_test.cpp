// Deferred destruction: when objects go, what goes with them, and what stays.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine_test_support.h"

namespace {

using EngineTest::Hooks;
using EngineTest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using GameObjectRef = Engine::Ref<Engine::GameObject>;

// Counts the OnDestroy calls of every instance.
class DestroyCounter : public Engine::Component {
 public:
  // The counter is held by reference and must outlive every component that counts into it. The
  // tests here use local counters and destroy all counted objects before the local goes out of
  // scope.
  explicit DestroyCounter(int& count) : count_(count) {}
  void OnDestroy() override { ++count_; }

 private:
  int& count_;
};

class DestructionTest : public EngineTest::SceneTest {
 protected:
  // A set makes the comparisons independent of the order of the scene's list, which removals can
  // change. Objects of the same name would show up only once.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& object : scene.Objects()) names.insert(object->Name());
    return names;
  }
};

TEST_F(DestructionTest, DestroyTakesEffectOnlyWhenFlushed) {
  Recorder* a = CreateRecorded("a");
  // A handle can still be tested once its object is gone, which a raw pointer does not allow.
  const GameObjectRef ref(&a->GetGameObject());
  // Drops what was recorded while the object was created, so that only the destruction is
  // compared.
  journal.clear();

  scene.Destroy(&a->GetGameObject());
  EXPECT_TRUE(ref);
  EXPECT_EQ(scene.ObjectCount(), 1u);
  EXPECT_THAT(journal, IsEmpty());

  scene.FlushDestroyed();
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.ObjectCount(), 0u);
  EXPECT_THAT(journal, ElementsAre("a:OnDisable", "a:OnDestroy"));
}

TEST_F(DestructionTest, AnObjectDestroyedDuringUpdateLastsThroughTheRestOfTheFrame) {
  Engine::GameObject* doomed = Create("doomed");
  const GameObjectRef ref(doomed);
  auto* killer = Create("killer")->AddComponent<Hooks>();
  // Queues the other object in the middle of the frame. LateUpdate of the same frame then looks at
  // the handle, before the flush at the end of the frame.
  killer->onUpdate = [&] { Engine::Destroy(doomed); };
  std::vector<bool> aliveInLateUpdate;
  killer->onLateUpdate = [&] { aliveInLateUpdate.push_back(static_cast<bool>(ref)); };

  RunFrames(1);
  EXPECT_THAT(aliveInLateUpdate, ElementsAre(true));
  EXPECT_FALSE(ref);
  EXPECT_THAT(Names(), ElementsAre("killer"));
}

TEST_F(DestructionTest, ChildrenGoWithTheirParent) {
  Recorder* root = CreateRecorded("root");
  Recorder* child = CreateRecorded("child", &root->GetTransform());
  Recorder* grandchild = CreateRecorded("grandchild", &child->GetTransform());
  CreateRecorded("bystander");
  const GameObjectRef refs[] = {&root->GetGameObject(), &child->GetGameObject(), &grandchild->GetGameObject()};
  journal.clear();

  scene.Destroy(&root->GetGameObject());
  scene.FlushDestroyed();

  for (const GameObjectRef& ref : refs) EXPECT_FALSE(ref);
  EXPECT_THAT(Names(), ElementsAre("bystander"));
  // Each object gets its OnDisable directly followed by its OnDestroy, and a parent is finished
  // before its children begin.
  EXPECT_THAT(journal, ElementsAre("root:OnDisable", "root:OnDestroy", "child:OnDisable", "child:OnDestroy",
                                   "grandchild:OnDisable", "grandchild:OnDestroy"));
}

TEST_F(DestructionTest, HandlesTestFalseOnlyAfterEveryOnDestroyHasRun) {
  Engine::GameObject* parent = Create("parent");
  Engine::GameObject* child = Create("child", &parent->GetTransform());
  const GameObjectRef parentRef(parent);
  const GameObjectRef childRef(child);
  std::vector<bool> aliveDuringOnDestroy;
  // The hook sits on the child because parents go first: when it runs, the parent's turn is
  // already over, yet the parent's handle must still test true.
  auto* watcher = child->AddComponent<Hooks>();
  watcher->onDestroy = [&] {
    aliveDuringOnDestroy.push_back(static_cast<bool>(parentRef));
    aliveDuringOnDestroy.push_back(static_cast<bool>(childRef));
  };

  scene.Destroy(parent);
  scene.FlushDestroyed();
  EXPECT_THAT(aliveDuringOnDestroy, ElementsAre(true, true));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
}

TEST_F(DestructionTest, DestroyingAChildCompactsItsParentsChildList) {
  Engine::GameObject* parent = Create("parent");
  std::vector<Engine::GameObject*> children;
  for (const char* name : {"a", "b", "c", "d", "e"}) children.push_back(Create(name, &parent->GetTransform()));

  // Taking out two children that are not neighbours leaves gaps at 1 and 3. The remaining a, c and
  // e must close up to indices 0, 1 and 2 in their old order.
  scene.Destroy(children[1]);
  scene.Destroy(children[3]);
  scene.FlushDestroyed();

  const Engine::Transform& transform = parent->GetTransform();
  // Asserted because the lookups below need three children to exist.
  ASSERT_EQ(transform.ChildCount(), 3);
  EXPECT_EQ(transform.GetChild(0), &children[0]->GetTransform());
  EXPECT_EQ(transform.GetChild(1), &children[2]->GetTransform());
  EXPECT_EQ(transform.GetChild(2), &children[4]->GetTransform());
  EXPECT_THAT(Names(), UnorderedElementsAre("parent", "a", "c", "e"));
}

TEST_F(DestructionTest, TenThousandChildrenOfOneParentCanGoInOneFrame) {
  constexpr int kChildren = 10000;
  Engine::GameObject* parent = Create("parent");
  Create("other");
  int destroyed = 0;
  std::vector<GameObjectRef> refs;
  for (int i = 0; i < kChildren; ++i) {
    Engine::GameObject* child = Create("child " + std::to_string(i), &parent->GetTransform());
    child->AddComponent<DestroyCounter>(destroyed);
    refs.emplace_back(child);
  }
  ASSERT_EQ(parent->GetTransform().ChildCount(), kChildren);

  // Sits on the parent, which survives, so the hook does not destroy its own object.
  auto* killer = parent->AddComponent<Hooks>();
  killer->onUpdate = [&] {
    // Copied: the walk must not depend on the list it empties.
    const std::vector<Engine::Transform*> children = parent->GetTransform().Children();
    for (Engine::Transform* child : children) Engine::Destroy(&child->GetGameObject());
    killer->onUpdate = nullptr;
  };
  RunFrames(1);

  // An exact match means that no child was missed and none had its OnDestroy run twice.
  EXPECT_EQ(destroyed, kChildren);
  EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
  EXPECT_THAT(Names(), UnorderedElementsAre("parent", "other"));
  int stillAlive = 0;
  // Counts the living handles so that a failure gives one number and not up to ten thousand
  // messages.
  for (const GameObjectRef& ref : refs) stillAlive += ref ? 1 : 0;
  EXPECT_EQ(stillAlive, 0);
}

TEST_F(DestructionTest, DestroyingTwiceIsHarmless) {
  int destroyed = 0;
  Engine::GameObject* parent = Create("parent");
  parent->AddComponent<DestroyCounter>(destroyed);
  Engine::GameObject* child = Create("child", &parent->GetTransform());
  child->AddComponent<DestroyCounter>(destroyed);
  const GameObjectRef ref(parent);
  Create("survivor");

  scene.Destroy(parent);
  scene.Destroy(parent);
  scene.Destroy(child);  // also goes with its parent
  Engine::Destroy(child);
  RunFrames(1);
  // Four calls for two objects: each is still destroyed exactly once.
  EXPECT_EQ(destroyed, 2);

  // Through a dead handle, and with nothing at all.
  scene.Destroy(ref.Get());
  Engine::Destroy(nullptr);
  RunFrames(1);
  EXPECT_EQ(destroyed, 2);
  EXPECT_THAT(Names(), ElementsAre("survivor"));
}

TEST_F(DestructionTest, AChildQueuedBeforeItsParentGoesOnce) {
  int destroyed = 0;
  Engine::GameObject* parent = Create("parent");
  parent->AddComponent<DestroyCounter>(destroyed);
  Engine::GameObject* child = Create("child", &parent->GetTransform());
  child->AddComponent<DestroyCounter>(destroyed);

  // The child is reached twice, first through its own place in the queue and then as part of its
  // parent. This is the opposite order to the test above.
  scene.Destroy(child);
  scene.Destroy(parent);
  scene.FlushDestroyed();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(DestructionTest, AnObjectDestroyedInOnDestroyGoesInTheSameFlush) {
  Engine::GameObject* first = Create("first");
  Engine::GameObject* second = Create("second");
  const GameObjectRef secondRef(second);
  // Runs while the flush is already working through the queue, so the flush has to pick up entries
  // added along the way.
  first->AddComponent<Hooks>()->onDestroy = [&] { Engine::Destroy(second); };
  Create("survivor");

  scene.Destroy(first);
  // A single call; the second object must not be left over for the next flush.
  scene.FlushDestroyed();
  EXPECT_FALSE(secondRef);
  EXPECT_THAT(Names(), ElementsAre("survivor"));
}

TEST_F(DestructionTest, SurvivorsKeepWorkingAfterOthersAreRemoved) {
  // Removal reorders the scene's list; every survivor must still be reachable and destroyable.
  std::vector<Engine::GameObject*> objects;
  for (const char* name : {"o0", "o1", "o2", "o3", "o4", "o5", "o6", "o7"}) objects.push_back(Create(name));
  // Takes the first, a middle and the last entry of the list as created. Across the three rounds
  // each index is used once, because the pointers of destroyed objects stay in the vector and must
  // not be used again.
  for (int i : {0, 3, 7}) scene.Destroy(objects[static_cast<std::size_t>(i)]);
  scene.FlushDestroyed();
  EXPECT_THAT(Names(), UnorderedElementsAre("o1", "o2", "o4", "o5", "o6"));

  for (int i : {1, 6}) scene.Destroy(objects[static_cast<std::size_t>(i)]);
  scene.FlushDestroyed();
  EXPECT_THAT(Names(), UnorderedElementsAre("o2", "o4", "o5"));

  for (int i : {2, 4, 5}) scene.Destroy(objects[static_cast<std::size_t>(i)]);
  scene.FlushDestroyed();
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(DestructionTest, DestroyedComponentsAreNoLongerUpdated) {
  Recorder* a = CreateRecorded("a");
  // Gets the hooks of the first frame out of the way, so that the journal below holds only regular
  // updates and the destruction.
  RunFrames(1);
  Engine::Destroy(&a->GetGameObject());
  journal.clear();

  // The first frame updates the object and then flushes it; the second must add nothing.
  RunFrames(2);
  // Still updated in the frame it was destroyed in, never after.
  EXPECT_THAT(journal, ElementsAre("a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
}

}  // namespace
