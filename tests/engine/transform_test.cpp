// Transforms: the hierarchy and local versus world placement.

#include "engine/transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "engine/math_types.h"
#include "engine_test_support.h"

namespace {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using EngineTest::Near;
using EngineTest::SameRotation;
using ::testing::ElementsAre;

// Builds small hierarchies and checks the order of children, the parent links and the conversion
// between local and world placement. A world position comes from the local one by scaling, then
// turning, then moving it, once for each ancestor on the way to the root. Setting a world value
// runs the same steps backwards and changes the local value. Parent changes either keep the world
// placement and recompute the local one, or the reverse, and one that would form a cycle is
// refused.
class TransformTest : public EngineTest::SceneTest {
 protected:
  // The scene owns the object behind the reference. Without a parent the transform is a root.
  Transform& CreateTransform(const char* name, Transform* parent = nullptr) {
    return Create(name, parent)->GetTransform();
  }
};

TEST_F(TransformTest, ChildrenAreKeptInTheOrderTheyJoined) {
  Transform& parent = CreateTransform("parent");
  Transform& a = CreateTransform("a", &parent);
  Transform& b = CreateTransform("b", &parent);
  Transform& c = CreateTransform("c", &parent);

  EXPECT_THAT(parent.Children(), ElementsAre(&a, &b, &c));
  EXPECT_EQ(parent.ChildCount(), 3);
  EXPECT_EQ(parent.GetChild(1), &b);
  EXPECT_EQ(b.Parent(), &parent);
  EXPECT_EQ(parent.Parent(), nullptr);
  // Three children have the indexes 0 to 2, so 3 is the first one out of range, and it throws
  // rather than returning null. The cast marks the result as deliberately unused.
  EXPECT_THROW(static_cast<void>(parent.GetChild(3)), std::out_of_range);
}

TEST_F(TransformTest, ReparentingMovesAChildToTheEndOfItsNewParent) {
  Transform& first = CreateTransform("first");
  Transform& second = CreateTransform("second");
  Transform& a = CreateTransform("a", &first);
  Transform& b = CreateTransform("b", &first);
  Transform& c = CreateTransform("c", &second);

  b.SetParent(&second);
  EXPECT_THAT(first.Children(), ElementsAre(&a));
  // The moved child goes behind c, although b was created earlier: order follows joining, not
  // creation.
  EXPECT_THAT(second.Children(), ElementsAre(&c, &b));
  EXPECT_EQ(b.Parent(), &second);

  // A null parent detaches the transform and removes it from the old parent's list.
  a.SetParent(nullptr);
  EXPECT_TRUE(first.Children().empty());
  EXPECT_EQ(a.Parent(), nullptr);
}

TEST_F(TransformTest, IsChildOfLooksAtEveryAncestorButNotItself) {
  Transform& root = CreateTransform("root");
  Transform& child = CreateTransform("child", &root);
  Transform& grandchild = CreateTransform("grandchild", &child);
  Transform& stranger = CreateTransform("stranger");

  EXPECT_TRUE(child.IsChildOf(root));
  EXPECT_TRUE(grandchild.IsChildOf(root));
  EXPECT_TRUE(grandchild.IsChildOf(child));
  EXPECT_FALSE(root.IsChildOf(child));
  // A transform does not count as its own child, so code that uses this to look for cycles has to
  // compare the transform itself separately.
  EXPECT_FALSE(root.IsChildOf(root));
  EXPECT_FALSE(grandchild.IsChildOf(stranger));
}

TEST_F(TransformTest, ACreatedChildKeepsItsDefaultLocalPlacement) {
  Transform& parent = CreateTransform("parent");
  // The parent is moved before the child exists. The child starts at local zero and so appears at
  // the parent's position, instead of keeping the world origin and getting a local offset of -10.
  parent.SetPosition({10.0f, 0.0f, 0.0f});
  Transform& child = CreateTransform("child", &parent);

  EXPECT_EQ(child.LocalPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(child.LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(Near(child.Position(), {10.0f, 0.0f, 0.0f}));
}

struct PlacementCase {
  const char* name;
  Vector3 parentPosition;
  float parentDegrees;  // around z
  Vector3 parentScale;
  // The child's position in the parent's space, and below it the same point in world space.
  Vector3 local;
  Vector3 world;
};

class WorldPlacementTest : public TransformTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WorldPlacementTest, WorldAndLocalPositionsConvertBothWays) {
  const PlacementCase& c = GetParam();
  Transform& parent = CreateTransform("parent");
  parent.SetLocalPosition(c.parentPosition);
  parent.SetLocalRotation(Quaternion::AroundZ(c.parentDegrees));
  parent.SetLocalScale(c.parentScale);
  Transform& child = CreateTransform("child", &parent);

  child.SetLocalPosition(c.local);
  EXPECT_TRUE(Near(child.Position(), c.world));
  // The parent's point conversion has to agree with the child's placement, and its inverse has to
  // lead back to the local point.
  EXPECT_TRUE(Near(parent.TransformPoint(c.local), c.world));
  EXPECT_TRUE(Near(parent.InverseTransformPoint(c.world), c.local));

  // Clears the local position so that the last check can't pass on the value set above.
  child.SetLocalPosition({});
  child.SetPosition(c.world);
  EXPECT_TRUE(Near(child.LocalPosition(), c.local));
}

// The last case fixes the order of the steps: (1, 0, 0) is scaled to (2, 0, 0), turned a quarter
// to (0, 2, 0) and then moved to (10, 2, 0). The cases before it change at most one step each, so
// a failure there points to the step at fault. No scale is zero, as the inverse has to divide by
// it.
INSTANTIATE_TEST_SUITE_P(
    Parents, WorldPlacementTest,
    ::testing::Values(PlacementCase{"Identity", {0, 0, 0}, 0.0f, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
                      PlacementCase{"Moved", {10, -5, 2}, 0.0f, {1, 1, 1}, {1, 2, 3}, {11, -3, 5}},
                      PlacementCase{"Turned", {0, 0, 0}, 90.0f, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      PlacementCase{"Scaled", {0, 0, 0}, 0.0f, {2, 3, 1}, {1, 1, 1}, {2, 3, 1}},
                      PlacementCase{"MovedTurnedAndScaled", {10, 0, 0}, 90.0f, {2, 2, 2}, {1, 0, 0}, {10, 2, 0}}),
    [](const ::testing::TestParamInfo<PlacementCase>& test) { return std::string(test.param.name); });

TEST_F(TransformTest, AGrandchildIsPlacedThroughEveryAncestor) {
  Transform& root = CreateTransform("root");
  root.SetLocalPosition({10.0f, 0.0f, 0.0f});
  root.SetLocalRotation(Quaternion::AroundZ(90.0f));
  root.SetLocalScale({2.0f, 2.0f, 2.0f});
  Transform& child = CreateTransform("child", &root);
  child.SetLocalPosition({1.0f, 0.0f, 0.0f});
  Transform& grandchild = CreateTransform("grandchild", &child);
  // The child has no rotation or scale of its own, so its offset and this one simply add up in the
  // root's space.
  grandchild.SetLocalPosition({0.0f, 1.0f, 0.0f});

  // (1, 1, 0) in the root's space, scaled by 2 and turned a quarter: (-2, 2, 0) from (10, 0, 0).
  EXPECT_TRUE(Near(grandchild.Position(), {8.0f, 2.0f, 0.0f}));
}

TEST_F(TransformTest, WorldRotationComposesTheParents) {
  Transform& parent = CreateTransform("parent");
  parent.SetLocalRotation(Quaternion::AroundZ(90.0f));
  Transform& child = CreateTransform("child", &parent);
  child.SetLocalRotation(Quaternion::AroundZ(30.0f));
  // The parent's 90 degrees and the child's 30 add up because both turn around z.
  EXPECT_TRUE(SameRotation(child.Rotation(), Quaternion::AroundZ(120.0f)));

  // Sets the world rotation, so the parent's 90 degrees are taken out of the stored value: 45 - 90
  // = -45.
  child.SetRotation(Quaternion::AroundZ(45.0f));
  EXPECT_TRUE(SameRotation(child.LocalRotation(), Quaternion::AroundZ(-45.0f)));
  EXPECT_TRUE(SameRotation(child.Rotation(), Quaternion::AroundZ(45.0f)));

  // Turns on from the current rotation instead of replacing it: 45 + 15 = 60 in world space.
  child.Rotate(Quaternion::AroundZ(15.0f));
  EXPECT_TRUE(SameRotation(child.Rotation(), Quaternion::AroundZ(60.0f)));
}

struct ReparentCase {
  bool worldPositionStays;
  Vector3 local;
  Vector3 world;
  // The mover's rotation around z, relative to its new parent.
  float localDegrees;
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, SetParentKeepsEitherTheWorldOrTheLocalPlacement) {
  const ReparentCase& c = GetParam();
  Transform& parent = CreateTransform("parent");
  parent.SetPosition({10.0f, 0.0f, 0.0f});
  parent.SetRotation(Quaternion::AroundZ(90.0f));
  Transform& mover = CreateTransform("mover");
  // The mover is still a root, so its world and local values are the same before the move, and
  // both cases start from one set of numbers.
  mover.SetPosition({4.0f, 1.0f, 0.0f});
  mover.SetRotation(Quaternion::AroundZ(10.0f));

  mover.SetParent(&parent, c.worldPositionStays);
  EXPECT_EQ(mover.Parent(), &parent);
  EXPECT_TRUE(Near(mover.LocalPosition(), c.local));
  EXPECT_TRUE(Near(mover.Position(), c.world));
  EXPECT_TRUE(SameRotation(mover.LocalRotation(), Quaternion::AroundZ(c.localDegrees)));
}

// The angles follow the same choice as the positions. Keeping a world rotation of 10 under a
// parent turned by 90 needs a local 10 - 90 = -80, while keeping the local 10 leaves the number as
// it is and turns the mover in the world.
INSTANTIATE_TEST_SUITE_P(Placements, ReparentTest,
                         ::testing::Values(
                             // (4, 1, 0) is (-6, 1, 0) from the parent, which a quarter turn back makes (1, 6, 0).
                             ReparentCase{true, {1.0f, 6.0f, 0.0f}, {4.0f, 1.0f, 0.0f}, -80.0f},
                             // The local values stay: (4, 1, 0) turned a quarter is (-1, 4, 0) from (10, 0, 0).
                             ReparentCase{false, {4.0f, 1.0f, 0.0f}, {9.0f, 4.0f, 0.0f}, 10.0f}),
                         [](const ::testing::TestParamInfo<ReparentCase>& test) {
                           return test.param.worldPositionStays ? "WorldPositionStays" : "LocalValuesStay";
                         });

TEST_F(TransformTest, LeavingAParentCanKeepTheWorldPlacement) {
  Transform& parent = CreateTransform("parent");
  parent.SetPosition({10.0f, 0.0f, 0.0f});
  parent.SetRotation(Quaternion::AroundZ(90.0f));
  Transform& child = CreateTransform("child", &parent);
  // In world space this is (4, 1, 0) turned a quarter to (-1, 4, 0), then moved by 10 to (9, 4,
  // 0).
  child.SetLocalPosition({4.0f, 1.0f, 0.0f});

  child.SetParent(nullptr, true);
  EXPECT_EQ(child.Parent(), nullptr);
  EXPECT_TRUE(Near(child.LocalPosition(), {9.0f, 4.0f, 0.0f}));
  // Without a parent, local and world values are equal, so the 90 degrees that came from the
  // parent now have to be stored in the child itself.
  EXPECT_TRUE(SameRotation(child.LocalRotation(), Quaternion::AroundZ(90.0f)));
}

TEST_F(TransformTest, ATransformCannotBecomeItsOwnAncestor) {
  Transform& root = CreateTransform("root");
  Transform& child = CreateTransform("child", &root);
  Transform& grandchild = CreateTransform("grandchild", &child);

  // Each pair is a mover and its refused new parent: itself, a direct child, a deeper descendant,
  // and a pair that starts below the root.
  const std::pair<Transform*, Transform*> cycles[] = {
      {&root, &root}, {&root, &child}, {&root, &grandchild}, {&child, &grandchild}};
  for (const auto& [mover, newParent] : cycles) {
    // Adds the names of the pair to a failure message, since all the pairs share the same checks.
    SCOPED_TRACE(mover->GetGameObject().Name() + " under " + newParent->GetGameObject().Name());
    // The refusal has to come before a link is changed. All pairs use the same hierarchy, so a
    // move left half done would also upset the pairs after it.
    EXPECT_THROW(mover->SetParent(newParent), std::invalid_argument);
    // Nothing moved.
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_THAT(root.Children(), ElementsAre(&child));
    EXPECT_THAT(child.Children(), ElementsAre(&grandchild));
    EXPECT_TRUE(grandchild.Children().empty());
  }
}

}  // namespace
