// Game objects: names, tags and finding components.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Objects built in a fresh scene show how names and tags are stored and how components are looked
// up by type, on one object or down a tree of children. The empty component types carry no
// behaviour; what matters is that Shield derives from Health, so a search for the base can find
// the derived type. The searches are compared by pointer, which shows which instance was found and
// in what order.
class Health : public Engine::Component {};
class Shield : public Health {};
class Speed : public Engine::Component {};

class GameObjectTest : public EngineTest::SceneTest {};

TEST_F(GameObjectTest, NamesAndTagsCanBeChanged) {
  Engine::GameObject* object = Create("block");
  EXPECT_EQ(object->Name(), "block");
  EXPECT_EQ(object->Tag(), "Untagged");
  EXPECT_TRUE(object->CompareTag("Untagged"));

  object->SetName("broken block");
  object->SetTag("Finish");
  EXPECT_EQ(object->Name(), "broken block");
  EXPECT_TRUE(object->CompareTag("Finish"));
  // Tags are compared with regard to letter case.
  EXPECT_FALSE(object->CompareTag("finish"));
}

TEST_F(GameObjectTest, GetComponentFindsTheFirstOfAType) {
  Engine::GameObject* object = Create("object");
  EXPECT_EQ(object->GetComponent<Health>(), nullptr);

  Speed* speed = object->AddComponent<Speed>();
  // The shield is added before the plain Health on purpose: a search for Health must return the
  // earlier, derived component rather than the later exact match.
  Shield* shield = object->AddComponent<Shield>();
  Health* health = object->AddComponent<Health>();
  EXPECT_EQ(object->GetComponent<Speed>(), speed);
  // A derived type counts as its base.
  EXPECT_EQ(object->GetComponent<Health>(), shield);
  EXPECT_EQ(object->GetComponent<Shield>(), shield);
  // The count covers the three added components; the object's transform is not among them.
  EXPECT_EQ(object->Components().size(), 3u);
  EXPECT_EQ(&health->GetGameObject(), object);
  EXPECT_EQ(&health->GetTransform(), &object->GetTransform());
  EXPECT_EQ(&health->GetScene(), &scene);
}

TEST_F(GameObjectTest, GetComponentsInChildrenWalksDepthFirst) {
  Engine::GameObject* root = Create("root");
  Engine::GameObject* left = Create("left", &root->GetTransform());
  Engine::GameObject* leftLeaf = Create("left leaf", &left->GetTransform());
  Engine::GameObject* right = Create("right", &root->GetTransform());
  Health* a = root->AddComponent<Health>();
  // The leaf gets its component before its parent does, so the result can follow the tree but not
  // the order of adding.
  Health* b = leftLeaf->AddComponent<Health>();
  Health* c = left->AddComponent<Health>();
  Health* d = right->AddComponent<Health>();
  right->AddComponent<Speed>();

  // The left branch is finished before the right one starts. A breadth-first walk would give a, c,
  // d, b instead.
  EXPECT_THAT(root->GetComponentsInChildren<Health>(), ElementsAre(a, c, b, d));
  EXPECT_THAT(left->GetComponentsInChildren<Health>(), ElementsAre(c, b));
  EXPECT_THAT(root->GetComponentsInChildren<Shield>(), IsEmpty());
}

TEST_F(GameObjectTest, GetComponentsInChildrenSkipsInactiveObjectsUnlessAsked) {
  Engine::GameObject* root = Create("root");
  Engine::GameObject* hidden = Create("hidden", &root->GetTransform());
  Engine::GameObject* underHidden = Create("under hidden", &hidden->GetTransform());
  Health* a = root->AddComponent<Health>();
  Health* b = hidden->AddComponent<Health>();
  Health* c = underHidden->AddComponent<Health>();
  // Only the middle object is switched off. The one below it is left out as well, because an
  // inactive parent makes its children inactive.
  hidden->SetActive(false);

  EXPECT_THAT(root->GetComponentsInChildren<Health>(), ElementsAre(a));
  // Passing true brings the inactive objects back in, at their usual places in the walk.
  EXPECT_THAT(root->GetComponentsInChildren<Health>(true), ElementsAre(a, b, c));
}

}  // namespace
