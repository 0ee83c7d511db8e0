// Templates: Scene::Instantiate builds a fresh clone and places it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/prefab.h"
#include "engine_test_support.h"

namespace {

using Engine::Placement;
using Engine::Prefab;
using Engine::Quaternion;
using Engine::Transform;
using EngineTest::Journal;
using EngineTest::Near;
using EngineTest::Recorder;
using EngineTest::SameRotation;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The root of the crate template: in Awake it looks for the lid the template builds under it.
class Crate : public Engine::Component {
 public:
  // The journal is held by reference, so what the components write lands in the list that the test
  // reads.
  explicit Crate(Journal& journal) : journal_(journal) {}
  void Awake() override {
    const auto lids = GetGameObject().GetComponentsInChildren<Recorder>(true);
    journal_.push_back("crate:Awake sees " + std::to_string(lids.size()) + " lid");
  }

 private:
  Journal& journal_;
};

// Position, rotation and scale all differ from their neutral values, so a part lost on the way to
// the clone shows up.
const Placement kCratePlacement{{1.0f, 2.0f, 3.0f}, Quaternion::AroundZ(90.0f), {2.0f, 2.0f, 2.0f}};

class InstantiateTest : public EngineTest::SceneTest {
 protected:
  // The function runs anew for each clone and returns the component on the root, which is what
  // Instantiate hands back. It does not place the root itself: the placement is given beside it.
  Prefab<Crate> crate{[this](Engine::Scene& s) {
                        Engine::GameObject* root = s.CreateGameObject("crate");
                        // The component is added before the lid exists. Were Awake to run right
                        // here, it would count 0 lids, so the journal shows whether waking waits
                        // for the whole clone.
                        Crate* component = root->AddComponent<Crate>(journal);
                        Engine::GameObject* lid = s.CreateGameObject("lid", &root->GetTransform());
                        lid->GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
                        lid->AddComponent<Recorder>(journal, "lid");
                        return component;
                      },
                      kCratePlacement};

  // Gives a parent that is both moved and turned, so that a local placement and a world placement
  // cannot be mistaken for each other.
  Transform& MakeParent() {
    Transform& parent = Create("parent")->GetTransform();
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    parent.SetRotation(Quaternion::AroundZ(90.0f));
    return parent;
  }
};

TEST_F(InstantiateTest, AClonePlacedInTheWorldTakesThePositionAndRotationGiven) {
  Crate* clone = scene.Instantiate(crate, {5.0f, -1.0f, 0.0f}, Quaternion::AroundZ(45.0f));
  const Transform& transform = clone->GetTransform();

  EXPECT_EQ(transform.Parent(), nullptr);
  EXPECT_TRUE(Near(transform.Position(), {5.0f, -1.0f, 0.0f}));
  EXPECT_TRUE(SameRotation(transform.Rotation(), Quaternion::AroundZ(45.0f)));
  // The template's scale is kept.
  EXPECT_EQ(transform.LocalScale(), kCratePlacement.scale);
  // The lid keeps its place inside the clone: half a unit up, scaled by 2, turned 45 degrees.
  ASSERT_EQ(transform.ChildCount(), 1);
  EXPECT_TRUE(Near(transform.GetChild(0)->Position(), {5.0f - 0.70710678f, -1.0f + 0.70710678f, 0.0f}));
}

TEST_F(InstantiateTest, AClonePlacedUnderAParentStillTakesTheWorldPlacementGiven) {
  Transform& parent = MakeParent();
  Crate* clone = scene.Instantiate(crate, {5.0f, -1.0f, 0.0f}, Quaternion::AroundZ(45.0f), &parent);
  const Transform& transform = clone->GetTransform();

  EXPECT_EQ(transform.Parent(), &parent);
  // A new clone joins at the end of its parent's children.
  EXPECT_EQ(parent.GetChild(parent.ChildCount() - 1), &transform);
  EXPECT_TRUE(Near(transform.Position(), {5.0f, -1.0f, 0.0f}));
  EXPECT_TRUE(SameRotation(transform.Rotation(), Quaternion::AroundZ(45.0f)));
  // The parent is turned by 90 degrees, so a world rotation of 45 needs a local one of 45 - 90 =
  // -45.
  EXPECT_TRUE(SameRotation(transform.LocalRotation(), Quaternion::AroundZ(-45.0f)));
  // (5, -1, 0) is (-5, -1, 0) from the parent; a quarter turn back makes it (-1, 5, 0).
  EXPECT_TRUE(Near(transform.LocalPosition(), {-1.0f, 5.0f, 0.0f}));
}

TEST_F(InstantiateTest, ACloneUnderAParentKeepsTheTemplatesPlacementRelativeToIt) {
  Transform& parent = MakeParent();
  // With a parent and no position, the template's own placement is taken as local. The call with a
  // position and a rotation takes those as world values, even under a parent.
  Crate* clone = scene.Instantiate(crate, &parent);
  const Transform& transform = clone->GetTransform();

  EXPECT_EQ(transform.Parent(), &parent);
  EXPECT_TRUE(Near(transform.LocalPosition(), kCratePlacement.position));
  EXPECT_TRUE(SameRotation(transform.LocalRotation(), kCratePlacement.rotation));
  EXPECT_EQ(transform.LocalScale(), kCratePlacement.scale);
  // (1, 2, 3) turned a quarter is (-2, 1, 3), from (10, 0, 0).
  EXPECT_TRUE(Near(transform.Position(), {8.0f, 1.0f, 3.0f}));
  // The parent's 90 degrees and the template's 90 add up to 180.
  EXPECT_TRUE(SameRotation(transform.Rotation(), Quaternion::AroundZ(180.0f)));
}

TEST_F(InstantiateTest, ACloneWithNoParentStandsAtTheTemplatesPlacement) {
  // The null pointer picks the call that takes only a parent. With nothing above the clone, its
  // local placement is also its world placement.
  Crate* clone = scene.Instantiate(crate, nullptr);
  EXPECT_TRUE(Near(clone->GetTransform().Position(), kCratePlacement.position));
  EXPECT_TRUE(SameRotation(clone->GetTransform().Rotation(), kCratePlacement.rotation));
}

TEST_F(InstantiateTest, AwakeRunsOnceTheWholeCloneExists) {
  scene.Instantiate(crate, nullptr);
  // The root wakes before its child, and the lid's Awake comes before its OnEnable. The exact list
  // also rules out a second Awake.
  EXPECT_THAT(journal, ElementsAre("crate:Awake sees 1 lid", "lid:Awake", "lid:OnEnable"));
  // Construction must be over by the time Instantiate returns.
  EXPECT_FALSE(scene.IsConstructing());
}

TEST_F(InstantiateTest, EveryCloneIsAFreshHierarchy) {
  Crate* first = scene.Instantiate(crate, nullptr);
  Crate* second = scene.Instantiate(crate, {1.0f, 1.0f, 1.0f}, Quaternion::Identity());
  ASSERT_NE(first, second);
  // Two clones of a crate and a lid each make four objects; a shared lid would give three.
  EXPECT_EQ(scene.ObjectCount(), 4u);
  ASSERT_EQ(first->GetTransform().ChildCount(), 1);
  ASSERT_EQ(second->GetTransform().ChildCount(), 1);
  EXPECT_NE(first->GetTransform().GetChild(0), second->GetTransform().GetChild(0));

  // The reference is taken before anything is destroyed, so it can tell afterwards whether the
  // second clone is still alive.
  const Engine::Ref<Crate> secondRef(second);
  scene.Destroy(&first->GetGameObject());
  // The count is read after the flush, which finishes the destruction. The first crate takes its
  // lid along, so 4 - 2 = 2 objects remain.
  scene.FlushDestroyed();
  EXPECT_TRUE(secondRef);
  EXPECT_EQ(scene.ObjectCount(), 2u);
}

TEST_F(InstantiateTest, ACloneUnderAnInactiveParentAwakensWhenTheParentIsActivated) {
  Transform& parent = MakeParent();
  parent.GetGameObject().SetActive(false);
  Crate* clone = scene.Instantiate(crate, &parent);
  // The clone is already built here, but no component may wake under an inactive parent.
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_FALSE(clone->GetGameObject().ActiveInHierarchy());

  parent.GetGameObject().SetActive(true);
  // Activating the parent gives the same sequence as a clone made under an active one: waking was
  // put off, not skipped or changed.
  EXPECT_THAT(journal, ElementsAre("crate:Awake sees 1 lid", "lid:Awake", "lid:OnEnable"));
}

TEST_F(InstantiateTest, AnEmptyTemplateIsRefused) {
  const Prefab<Crate> empty;
  EXPECT_FALSE(empty);
  // Both ways of calling are tried, since each has to refuse the template.
  EXPECT_THROW(scene.Instantiate(empty, nullptr), std::invalid_argument);
  EXPECT_THROW(scene.Instantiate(empty, {}, Quaternion::Identity()), std::invalid_argument);
  // A refusal leaves nothing behind: no half-built object and no construction still marked as
  // going on.
  EXPECT_EQ(scene.ObjectCount(), 0u);
  EXPECT_FALSE(scene.IsConstructing());
}

}  // namespace
