#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/collider.h"
#include "engine/math_types.h"

class b2World;
class b2Body;
class b2Fixture;

namespace Engine {

class GameObject;
class Rigidbody;

// Box2D in the x-y plane, one unit a metre, stepped at a fixed rate from the scaled frame time.
// Contact callbacks are collected during a step and dispatched after it, never from inside Box2D.
class PhysicsWorld {
 public:
  static constexpr float kFixedDeltaTime = 1.0f / 120.0f;
  static constexpr int kMaxStepsPerFrame = 8;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 Gravity() const;
  void SetGravity(Vector3 gravity);

  // Runs as many fixed steps as the frame time calls for, each followed by its callbacks.
  void Simulate(float deltaTime);
  int StepCount() const { return stepCount_; }
  // Static shapes in Box2D now; the others wait for a moving body to come near.
  int StaticShapesInBox2D() const { return staticsInBox2D_; }

  // Engine use (colliders and rigid bodies call these).
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddRigidbody(Rigidbody& body);
  void RemoveRigidbody(Rigidbody& body);
  b2Body* BodyOf(const GameObject& object) const;
  // An object queued for destruction leaves the world at once (with the objects below it), so it
  // takes part in no further contact, and its broad-phase entries go before new ones pile up.
  void RemoveBodiesOf(GameObject& object);

 private:
  // Static shapes share bodies, this many to a body: Box2D walks every body at each step, and a
  // body's fixtures are a list it searches to remove one.
  static constexpr int kFixturesPerChunk = 128;
  static constexpr int kProxiesBeforeSettling = 512;

  struct BodyRecord {
    b2Body* body = nullptr;
    Rigidbody* rigidbody = nullptr;
    int colliders = 0;
    Vector3 syncedPosition;
  };
  struct StaticChunk {
    b2Body* body = nullptr;
    int fixtures = 0;
  };
  // A shape as Box2D is to get it.
  struct StaticShape {
    Collider* collider = nullptr;
    ColliderShape shape;
    Vector3 centre;
  };
  struct Bounds {
    float minX, minY, maxX, maxY;
  };
  struct ContactEvent {
    Collider* a;
    Collider* b;
    Vector3 point;
    bool trigger;
  };
  class Listener;

  // Static shapes wait outside Box2D until a moving body comes within this reach of them: the
  // thousands of blocks of a tall tower would otherwise all go into Box2D's tree, and out again,
  // with every tower, where the character only ever touches the few at its feet.
  static constexpr float kWakeMargin = 2.0f;
  static constexpr float kDormantRowHeight = 4.0f;

  BodyRecord& MovingRecordFor(GameObject& object);
  b2Fixture* CreateFixture(b2Body& body, const StaticShape& shape);
  static Bounds BoundsOf(const StaticShape& shape);
  static StaticShape DormantShapeOf(Collider& collider);
  static int RowOf(float y);
  void AddDormant(const StaticShape& shape);
  void RemoveDormant(Collider& collider);
  void WakeStaticsNear(const Bounds& area);
  void WakeStaticsNearMovingBodies();
  int OpenChunk();
  void NoteNewProxy();
  void ReleaseIfEmpty(GameObject& object);
  void Step();
  void Dispatch(const ContactEvent& event, bool begin);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unordered_map<const GameObject*, BodyRecord> bodies_;  // objects with a Rigidbody
  std::vector<GameObject*> moving_;
  int staticsInBox2D_ = 0;
  int dormantCount_ = 0;
  std::unordered_map<int, std::vector<Collider*>> dormantRows_;  // by kDormantRowHeight bands of y
  std::vector<StaticChunk> chunks_;
  std::vector<int> freeChunks_;
  int openChunk_ = -1;
  int proxiesSinceStep_ = 0;
  std::vector<ContactEvent> begun_;
  double accumulator_ = 0.0;
  int stepCount_ = 0;
};

}  // namespace Engine
