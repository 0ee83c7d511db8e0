/*
 * Keeps a Box2D world in step with the scene's colliders and rigid bodies, and reports contacts
 * back to components. A moving object's shapes go on its own dynamic body; other shapes are filed
 * as dormant by height and become fixtures of shared static bodies once a moving body comes near.
 * Simulate splits frame time into fixed steps. Each step takes in moved transforms, wakes nearby
 * statics, runs Box2D, writes positions back and only then dispatches the contacts gathered in
 * begun_. A collider's placement_ says where its shape is held, and removal depends on it.
 */
#include "engine/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"

namespace Engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Slack for the accumulator test, so a sum that rounding leaves a hair under a full step still
// runs that step.
constexpr double kStepEpsilon = 1e-9;

// Works only on fixtures made by CreateFixture, which stores the collider's address as user data.
Collider* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

// Box2D leaves the world manifold's points unset when the contact has none, so the count is
// checked before point 0 is read.
Vector3 FirstPoint(b2Contact* contact, b2Fixture* fallback) {
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  if (contact->GetManifold()->pointCount > 0) return {manifold.points[0].x, manifold.points[0].y, 0.0f};
  const b2Vec2 centre = fallback->GetBody()->GetPosition();
  return {centre.x, centre.y, 0.0f};
}

// A callback may deactivate or destroy what a later callback would touch.
bool CanReceive(const Collider& collider) {
  const GameObject& object = collider.GetGameObject();
  return collider.IsActiveAndEnabled() && !object.IsDestroyQueued();
}

}  // namespace

// Only records contacts. Box2D is locked while it calls this, so bodies and fixtures cannot be
// created or destroyed until the step returns.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(std::vector<ContactEvent>& begun) : begun_(begun) {}

  void BeginContact(b2Contact* contact) override {
    // Box2D computes no manifold for a sensor, so a trigger event carries a zero point;
    // OnTriggerEnter is not given one.
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    const Vector3 point = trigger ? Vector3{} : FirstPoint(contact, contact->GetFixtureB());
    begun_.push_back({ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()), point, trigger});
  }

 private:
  std::vector<ContactEvent>& begun_;
};

// begun_ is declared after listener_ and is not yet constructed here, so the Listener's
// constructor may bind the reference but must not use the vector.
PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), listener_(std::make_unique<Listener>(begun_)) {
  world_->SetContactListener(listener_.get());
}

// Defined here because unique_ptr needs the complete b2World and Listener types to delete them.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y, 0.0f};
}

void PhysicsWorld::SetGravity(Vector3 gravity) { world_->SetGravity(b2Vec2(gravity.x, gravity.y)); }

// Null for an object that has only static colliders, since their shapes sit on shared bodies or
// are dormant.
b2Body* PhysicsWorld::BodyOf(const GameObject& object) const {
  auto it = bodies_.find(&object);
  return it == bodies_.end() ? nullptr : it->second.body;
}

// Creates the body on first use, so a collider and its Rigidbody may arrive in either order. The
// returned reference outlives later inserts, as unordered_map does not move its elements, but not
// the erasing of this record.
PhysicsWorld::BodyRecord& PhysicsWorld::MovingRecordFor(GameObject& object) {
  BodyRecord& record = bodies_[&object];
  if (record.body == nullptr) {
    const Vector3 position = object.GetTransform().Position();
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(position.x, position.y);
    record.body = world_->CreateBody(&definition);
    // Starting in sync keeps the first step from taking the object as moved by game code.
    record.syncedPosition = position;
    object.hasPhysicsBody_ = true;
  }
  return record;
}

// Returns an index, not a pointer, because chunks_ may reallocate. Slots are reused but not
// erased, so the chunk_ kept on each collider stays valid. With 128 fixtures in chunk 0, the next
// shape opens another chunk.
int PhysicsWorld::OpenChunk() {
  if (openChunk_ >= 0 && chunks_[static_cast<std::size_t>(openChunk_)].fixtures < kFixturesPerChunk) return openChunk_;
  b2BodyDef definition;
  definition.type = b2_staticBody;
  b2Body* body = world_->CreateBody(&definition);
  if (!freeChunks_.empty()) {
    openChunk_ = freeChunks_.back();
    freeChunks_.pop_back();
    chunks_[static_cast<std::size_t>(openChunk_)] = {body, 0};
  } else {
    openChunk_ = static_cast<int>(chunks_.size());
    chunks_.push_back({body, 0});
  }
  return openChunk_;
}

void PhysicsWorld::RemoveBodiesOf(GameObject& object) {
  if (object.hasPhysicsBody_) {
    // Colliders go first, since dormant and static shapes are not on the object's own body and
    // would outlive it.
    for (const auto& component : object.Components()) {
      if (component->GetPhysicsRole() == Component::PhysicsRole::Shape) {
        RemoveCollider(static_cast<Collider&>(*component));
      }
    }
    // Looked up only after the loop: removing the last collider may already have erased the record
    // through ReleaseIfEmpty.
    if (auto it = bodies_.find(&object); it != bodies_.end()) {
      world_->DestroyBody(it->second.body);
      // Must go along with the record, because Step calls bodies_.at for each object in moving_.
      moving_.erase(std::remove(moving_.begin(), moving_.end(), &object), moving_.end());
      bodies_.erase(it);
    }
    object.hasPhysicsBody_ = false;
  }
  // Runs even when this object has no body, as a child may have one.
  for (Transform* child : object.GetTransform().Children()) RemoveBodiesOf(child->GetGameObject());
}

// The body stays while either a collider or the Rigidbody still uses it, so the last of them to
// leave destroys it.
void PhysicsWorld::ReleaseIfEmpty(GameObject& object) {
  auto it = bodies_.find(&object);
  if (it == bodies_.end() || it->second.colliders > 0 || it->second.rigidbody != nullptr) return;
  world_->DestroyBody(it->second.body);
  bodies_.erase(it);
}

void PhysicsWorld::AddCollider(Collider& collider) {
  GameObject& object = collider.GetGameObject();
  if (object.IsDestroyQueued()) return;
  // A moving object's shapes sit on its own body; a static one's on a shared static body, placed
  // where the object stands now, once a moving body comes near it.
  const auto& components = object.Components();
  // Asks whether the component exists, not whether it is enabled, so a collider added before its
  // Rigidbody still gets the object's own body.
  const bool moving = std::any_of(components.begin(), components.end(), [](const auto& component) {
    return component->GetPhysicsRole() == Component::PhysicsRole::Body;
  });
  // The centre is relative to the body that will hold it. Shared bodies sit at the origin, so
  // theirs is a world position: an object at x = 5 with offset 1 gives 1 when moving and 6 when
  // static.
  const StaticShape shape{&collider, collider.Shape(),
                          moving ? collider.offset : object.GetTransform().Position() + collider.offset};
  if (moving) {
    BodyRecord& record = MovingRecordFor(object);
    CreateFixture(*record.body, shape);
    record.colliders += 1;
    collider.placement_ = Collider::Placement::Moving;
  } else {
    AddDormant(shape);
    object.hasPhysicsBody_ = true;
  }
}

b2Fixture* PhysicsWorld::CreateFixture(b2Body& body, const StaticShape& shape) {
  const Collider& collider = *shape.collider;
  // Both shapes are declared outside the branch because the definition only points at one; it must
  // live until body.CreateFixture has cloned it.
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef fixture;
  if (shape.shape.kind == ColliderShape::Kind::Box) {
    box.SetAsBox(shape.shape.halfWidth, shape.shape.halfHeight, b2Vec2(shape.centre.x, shape.centre.y), 0.0f);
    fixture.shape = &box;
  } else {
    circle.m_radius = shape.shape.radius;
    circle.m_p.Set(shape.centre.x, shape.centre.y);
    fixture.shape = &circle;
  }
  fixture.isSensor = collider.isTrigger;
  fixture.friction = collider.friction;
  fixture.restitution = collider.restitution;
  fixture.density = 1.0f;
  fixture.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  // Counted before the fixture exists, so settling covers the proxies added earlier and not this
  // one.
  NoteNewProxy();
  return body.CreateFixture(&fixture);
}

PhysicsWorld::Bounds PhysicsWorld::BoundsOf(const StaticShape& shape) {
  const bool isBox = shape.shape.kind == ColliderShape::Kind::Box;
  const float halfWidth = isBox ? shape.shape.halfWidth : shape.shape.radius;
  const float halfHeight = isBox ? shape.shape.halfHeight : shape.shape.radius;
  return {shape.centre.x - halfWidth, shape.centre.y - halfHeight, shape.centre.x + halfWidth,
          shape.centre.y + halfHeight};
}

// Floor, not truncation, keeps rows equally tall across zero: y = -1 falls in row -1, where
// truncation would put it in row 0 with y = 1.
int PhysicsWorld::RowOf(float y) { return static_cast<int>(std::floor(y / kDormantRowHeight)); }

// Uses the shape and centre saved at filing time. If the object or collider has changed since,
// fresh values could name other rows and RemoveDormant would miss entries.
PhysicsWorld::StaticShape PhysicsWorld::DormantShapeOf(Collider& collider) {
  return {&collider, collider.placedShape_, collider.placedCentre_};
}

void PhysicsWorld::AddDormant(const StaticShape& shape) {
  Collider& collider = *shape.collider;
  collider.placement_ = Collider::Placement::Dormant;
  collider.placedShape_ = shape.shape;
  collider.placedCentre_ = shape.centre;
  dormantCount_ += 1;
  const Bounds bounds = BoundsOf(shape);
  // A shape is listed in each row it touches: one from y = 3 to y = 5 goes in rows 0 and 1.
  for (int row = RowOf(bounds.minY); row <= RowOf(bounds.maxY); ++row) dormantRows_[row].push_back(&collider);
}

void PhysicsWorld::RemoveDormant(Collider& collider) {
  const Bounds bounds = BoundsOf(DormantShapeOf(collider));
  for (int row = RowOf(bounds.minY); row <= RowOf(bounds.maxY); ++row) {
    auto it = dormantRows_.find(row);
    if (it == dormantRows_.end()) continue;
    std::vector<Collider*>& members = it->second;
    // Relies on the collider being in the row, so this may only be called while its placement is
    // Dormant.
    members.erase(std::find(members.begin(), members.end(), &collider));
    if (members.empty()) dormantRows_.erase(it);
  }
  collider.placement_ = Collider::Placement::None;
  dormantCount_ -= 1;
}

void PhysicsWorld::WakeStaticsNear(const Bounds& area) {
  // Collected before waking, because RemoveDormant edits the row being walked and may erase it.
  std::vector<Collider*> woken;
  for (int row = RowOf(area.minY); row <= RowOf(area.maxY); ++row) {
    auto it = dormantRows_.find(row);
    if (it == dormantRows_.end()) continue;
    for (Collider* collider : it->second) {
      const Bounds bounds = BoundsOf(DormantShapeOf(*collider));
      const bool near =
          bounds.minX <= area.maxX && bounds.maxX >= area.minX && bounds.minY <= area.maxY && bounds.maxY >= area.minY;
      // A shape that spans rows is met once per row; waking it twice would remove it from rows it
      // has already left.
      if (near && std::find(woken.begin(), woken.end(), collider) == woken.end()) woken.push_back(collider);
    }
  }
  for (Collider* collider : woken) {
    const StaticShape shape = DormantShapeOf(*collider);
    RemoveDormant(*collider);
    const int chunk = OpenChunk();
    // Taken after OpenChunk, which may grow chunks_ and leave an earlier reference dangling.
    StaticChunk& owner = chunks_[static_cast<std::size_t>(chunk)];
    collider->fixture_ = CreateFixture(*owner.body, shape);
    collider->chunk_ = chunk;
    // From here the shape stays in Box2D until its collider is removed; moving away does not make
    // it dormant again.
    collider->placement_ = Collider::Placement::Static;
    owner.fixtures += 1;
    staticsInBox2D_ += 1;
  }
}

void PhysicsWorld::WakeStaticsNearMovingBodies() {
  if (dormantCount_ == 0) return;
  for (GameObject* object : moving_) {
    const b2Body& body = *bodies_.at(object).body;
    const b2Vec2 centre = body.GetPosition();
    // Starts as the body's own position, so a body without fixtures still wakes what is around it.
    Bounds area{centre.x, centre.y, centre.x, centre.y};
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
      const b2AABB& box = fixture->GetAABB(0);
      area = {std::min(area.minX, box.lowerBound.x), std::min(area.minY, box.lowerBound.y),
              std::max(area.maxX, box.upperBound.x), std::max(area.maxY, box.upperBound.y)};
    }
    // Far enough ahead that a shape is in Box2D a step or more before the body could reach it.
    const float reach = kWakeMargin + body.GetLinearVelocity().Length() * kFixedDeltaTime * 2.0f;
    // At 30 units a second the reach is 2 + 30 * (1/120) * 2 = 2.5 units on every side.
    WakeStaticsNear({area.minX - reach, area.minY - reach, area.maxX + reach, area.maxY + reach});
  }
}

void PhysicsWorld::NoteNewProxy() {
  // Box2D keeps the shapes added since its last step in a list that every removal searches; a
  // tower built between two steps would make its removals quadratic, so the list is settled
  // early. (The contact manager is the world's own, not a const object.)
  if (++proxiesSinceStep_ < kProxiesBeforeSettling) return;
  // This only pairs up overlapping proxies. BeginContact comes from the collision pass inside a
  // world step, so settling early reports no contact.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
  proxiesSinceStep_ = 0;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  const Collider::Placement placement = collider.placement_;
  // Makes a second removal do nothing, as when RemoveBodiesOf has already taken the collider out.
  if (placement == Collider::Placement::None) return;
  if (placement == Collider::Placement::Dormant) {
    RemoveDormant(collider);
    return;
  }
  collider.placement_ = Collider::Placement::None;
  if (placement == Collider::Placement::Static) {
    const int chunk = collider.chunk_;
    StaticChunk& owner = chunks_[static_cast<std::size_t>(chunk)];
    owner.body->DestroyFixture(collider.fixture_);
    collider.fixture_ = nullptr;
    owner.fixtures -= 1;
    staticsInBox2D_ -= 1;
    // The open chunk keeps its body even when empty, as the next woken shape goes there. Any other
    // emptied chunk gives up its body and offers its slot for reuse.
    if (owner.fixtures == 0 && chunk != openChunk_) {
      world_->DestroyBody(owner.body);
      owner.body = nullptr;
      freeChunks_.push_back(chunk);
    }
    return;
  }
  auto it = bodies_.find(&collider.GetGameObject());
  if (it == bodies_.end()) return;
  b2Body* body = it->second.body;
  // fixture_ is not set for a moving collider, so its fixture is found by user data. The loop must
  // break after the destroy, since GetNext would read a freed fixture.
  for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
    if (ColliderOf(fixture) == &collider) {
      body->DestroyFixture(fixture);
      it->second.colliders -= 1;
      break;
    }
  }
  ReleaseIfEmpty(collider.GetGameObject());
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
  GameObject& object = rigidbody.GetGameObject();
  if (object.IsDestroyQueued()) return;
  BodyRecord& record = MovingRecordFor(object);
  record.rigidbody = &rigidbody;
  // A Rigidbody added again must not list its object twice, or each step would sync it twice.
  if (std::find(moving_.begin(), moving_.end(), &object) == moving_.end()) moving_.push_back(&object);
  record.body->SetType(b2_dynamicBody);
  record.body->SetGravityScale(rigidbody.gravityScale);
  record.body->SetFixedRotation(rigidbody.fixedRotation);
  record.body->SetSleepingAllowed(rigidbody.allowSleep);
  // Bullets get continuous collision against other dynamic bodies too, not just static ones.
  record.body->SetBullet(true);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
  auto it = bodies_.find(&rigidbody.GetGameObject());
  if (it == bodies_.end()) return;
  it->second.rigidbody = nullptr;
  // Taken out of moving_ before the record can be released, so Step finds a record for each object
  // it walks.
  moving_.erase(std::remove(moving_.begin(), moving_.end(), &rigidbody.GetGameObject()), moving_.end());
  ReleaseIfEmpty(rigidbody.GetGameObject());
}

void PhysicsWorld::Simulate(float deltaTime) {
  accumulator_ += deltaTime;
  int steps = 0;
  // A frame of 1/60 second runs two steps. One of 0.1 second is due twelve but stops at eight.
  while (accumulator_ + kStepEpsilon >= kFixedDeltaTime && steps < kMaxStepsPerFrame) {
    Step();
    accumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  // A frame too long to catch up is let go rather than carried into the next ones.
  if (steps == kMaxStepsPerFrame) accumulator_ = 0.0;
}

void PhysicsWorld::Step() {
  // Moving bodies that game code has placed since the last step start from there.
  for (GameObject* object : moving_) {
    BodyRecord& record = bodies_.at(object);
    const Vector3 position = object->GetTransform().Position();
    // A position other than the one last written back means something else moved the object.
    // SetTransform leaves the velocity as it was.
    if (!(position == record.syncedPosition)) {
      record.body->SetTransform(b2Vec2(position.x, position.y), record.body->GetAngle());
    }
  }
  // Comes after the transforms are taken in, so an object just placed elsewhere finds the statics
  // there already in Box2D.
  WakeStaticsNearMovingBodies();
  begun_.clear();
  world_->Step(kFixedDeltaTime, kVelocityIterations, kPositionIterations);
  proxiesSinceStep_ = 0;
  stepCount_ += 1;
  for (GameObject* object : moving_) {
    BodyRecord& record = bodies_.at(object);
    Transform& transform = object->GetTransform();
    const b2Vec2 p = record.body->GetPosition();
    // Box2D has no z, so the transform keeps its own.
    const Vector3 position{p.x, p.y, transform.Position().z};
    transform.SetPosition(position);
    record.syncedPosition = position;
  }

  // Callbacks start only once the moving_ loop is over, since they may add or remove bodies. They
  // work from a local list, and begun_ is cleared because a moved-from vector has no promised
  // contents.
  const std::vector<ContactEvent> begun = std::move(begun_);
  begun_.clear();
  for (const ContactEvent& event : begun) Dispatch(event, true);
  // Collected first: a callback may remove a collider, and with it contacts of this list.
  std::vector<ContactEvent> persisting;
  for (b2Contact* contact = world_->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    bool justBegun = false;
    // A pair that began in this step has just had its Enter callback, so its first Stay waits for
    // the next step.
    for (const ContactEvent& event : begun) justBegun = justBegun || (event.a == a && event.b == b);
    if (!justBegun) persisting.push_back({a, b, FirstPoint(contact, contact->GetFixtureB()), false});
  }
  for (const ContactEvent& event : persisting) Dispatch(event, false);
}

void PhysicsWorld::Dispatch(const ContactEvent& event, bool begin) {
  auto deliver = [&](Collider* self, Collider* other) {
    // Checked again for the second direction, because the first side's callbacks may have disabled
    // or destroyed either object.
    if (self == nullptr || other == nullptr || !CanReceive(*self) || !CanReceive(*other)) return;
    GameObject& object = self->GetGameObject();
    GameObject& otherObject = other->GetGameObject();
    const Collision collision{other, &otherObject, otherObject.Tag(), event.point};
    const auto& components = object.Components();
    // Goes by index and rereads the size, since a callback may add components and an iterator
    // would not survive the vector growing.
    for (std::size_t i = 0; i < components.size(); ++i) {
      Component& component = *components[i];
      // Checked for each component, as an earlier one's callback may have switched this one off or
      // queued the object for destruction.
      if (!component.IsActiveAndEnabled() || object.IsDestroyQueued()) continue;
      if (event.trigger) {
        if (begin) RunGuarded("OnTriggerEnter", object, [&] { component.OnTriggerEnter(*other); });
      } else if (begin) {
        RunGuarded("OnCollisionEnter", object, [&] { component.OnCollisionEnter(collision); });
      } else {
        RunGuarded("OnCollisionStay", object, [&] { component.OnCollisionStay(collision); });
      }
    }
  };
  deliver(event.a, event.b);
  deliver(event.b, event.a);
}

}  // namespace Engine
