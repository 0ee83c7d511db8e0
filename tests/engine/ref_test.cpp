// Weak handles to scene objects and components.

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine_test_support.h"

namespace {

using Engine::MissingReferenceError;
using Engine::Ref;
using EngineTest::Recorder;

// The start value of 7 lets a test tell that a handle reached the real component, not merely that
// it reached something.
class Marker : public Engine::Component {
 public:
  int value = 7;
};

class RefTest : public EngineTest::SceneTest {};

TEST_F(RefTest, AnEmptyHandleIsFalseAndThrowsWhenReachedThrough) {
  const Ref<Marker> empty;
  const Ref<Marker> null = nullptr;
  // The braced list copies both handles, so the checks run on copies: one of a default-made
  // handle, one of a handle made from nullptr. A copy must stay just as empty.
  for (const Ref<Marker>& ref : {empty, null}) {
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW(static_cast<void>(ref->value), MissingReferenceError);
    EXPECT_THROW(static_cast<void>(*ref), MissingReferenceError);
  }
}

TEST_F(RefTest, AHandleIsTrueUntilItsObjectIsFlushed) {
  Engine::GameObject* object = Create("object");
  Marker* marker = object->AddComponent<Marker>();
  const Ref<Engine::GameObject> objectRef(object);
  const Ref<Marker> markerRef(marker);

  EXPECT_TRUE(objectRef);
  EXPECT_EQ(objectRef.Get(), object);
  EXPECT_EQ(markerRef->value, 7);
  EXPECT_EQ(&(*markerRef), marker);

  // Destroy only marks the object. Until FlushDestroyed runs, the object and its components still
  // exist, so the handles stay true and reads through them work.
  scene.Destroy(object);
  EXPECT_TRUE(objectRef);
  EXPECT_TRUE(markerRef);
  EXPECT_EQ(markerRef->value, 7);

  scene.FlushDestroyed();
  // From here object and marker dangle, so only the handles are used. Get answers null, while ->
  // and * throw instead of reaching freed memory.
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(markerRef);
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_EQ(markerRef.Get(), nullptr);
  EXPECT_THROW(static_cast<void>(markerRef->value), MissingReferenceError);
  EXPECT_THROW(static_cast<void>(objectRef->Name()), MissingReferenceError);
  EXPECT_THROW(static_cast<void>(*objectRef), MissingReferenceError);
}

TEST_F(RefTest, AHandleToATransformFollowsItsGameObject) {
  Engine::GameObject* object = Create("object");
  // The transform comes with the object and is handed out by reference, so the handle is made from
  // its address.
  const Ref<Engine::Transform> transformRef(&object->GetTransform());
  EXPECT_TRUE(transformRef);
  EXPECT_EQ(&transformRef->GetGameObject(), object);

  scene.Destroy(object);
  scene.FlushDestroyed();
  EXPECT_FALSE(transformRef);
  EXPECT_THROW(static_cast<void>(transformRef->Position()), MissingReferenceError);
}

TEST_F(RefTest, AHandleToAChildDiesWithItsParent) {
  Engine::GameObject* parent = Create("parent");
  // Only the parent is destroyed below, so this handle turns false only if the flush takes the
  // children along.
  const Ref<Marker> childMarker(Create("child", &parent->GetTransform())->AddComponent<Marker>());

  scene.Destroy(parent);
  EXPECT_TRUE(childMarker);
  scene.FlushDestroyed();
  EXPECT_FALSE(childMarker);
}

TEST_F(RefTest, ConvertedHandlesShareTheLifetime) {
  Engine::GameObject* object = Create("object");
  Recorder* recorder = object->AddComponent<Recorder>(journal, "object");
  const Ref<Recorder> derived(recorder);
  const Ref<Engine::Component> base = derived;
  EXPECT_EQ(base.Get(), static_cast<Engine::Component*>(recorder));

  scene.Destroy(object);
  scene.FlushDestroyed();
  EXPECT_FALSE(derived);
  EXPECT_FALSE(base);
}

TEST_F(RefTest, OtherHandlesAreUntouchedByADestruction) {
  Engine::GameObject* doomed = Create("doomed");
  Engine::GameObject* kept = Create("kept");
  const Ref<Engine::GameObject> doomedRef(doomed);
  const Ref<Engine::GameObject> keptRef(kept);

  scene.Destroy(doomed);
  scene.FlushDestroyed();
  EXPECT_FALSE(doomedRef);
  // ASSERT, not EXPECT, because the Name call below would throw through an empty handle.
  ASSERT_TRUE(keptRef);
  EXPECT_EQ(keptRef->Name(), "kept");
}

TEST_F(RefTest, EqualityIsIdentityEvenAfterDestruction) {
  Engine::GameObject* a = Create("a");
  Engine::GameObject* b = Create("b");
  const Ref<Engine::GameObject> first(a);
  const Ref<Engine::GameObject> second(a);
  const Ref<Engine::GameObject> other(b);
  EXPECT_TRUE(first == second);
  EXPECT_FALSE(first == other);
  EXPECT_TRUE(first == a);

  scene.Destroy(a);
  scene.FlushDestroyed();
  // The raw pointer a dangles after the flush, so it is not compared again; the two handles made
  // from it must still equal each other.
  EXPECT_TRUE(first == second);
  EXPECT_FALSE(first == other);
}

}  // namespace
