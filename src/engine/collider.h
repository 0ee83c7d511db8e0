#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math_types.h"

class b2Fixture;

namespace Engine {

class Collider;
class GameObject;

// What a contact callback is told: the other collider, its object and tag, and the first
// contact point in world space.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  std::string tag;
  Vector3 point;
};

// The shape of a collider in the x-y plane, about its object's position plus the offset.
struct ColliderShape {
  enum class Kind { Box, Circle } kind = Kind::Box;
  float halfWidth = 0.5f;
  float halfHeight = 0.5f;
  float radius = 0.5f;
};

// A physics shape on a game object. Without a Rigidbody on the same object it is static and is
// placed where its object stands when it is enabled. A trigger reports entries and never pushes.
class Collider : public Component {
 public:
  Collider() : Component(PhysicsRole::Shape) {}

  bool isTrigger = false;
  Vector3 offset;
  float friction = 0.0f;
  float restitution = 0.0f;

  virtual ColliderShape Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  // Where the physics world holds the shape, kept on the collider so that finding it costs nothing:
  // nowhere, waiting outside Box2D (its shape and centre as they were when it was enabled), on a
  // shared static body (its fixture and that body's chunk), or on its object's moving body.
  enum class Placement { None, Dormant, Static, Moving };
  Placement placement_ = Placement::None;
  ColliderShape placedShape_;
  Vector3 placedCentre_;
  b2Fixture* fixture_ = nullptr;
  int chunk_ = 0;
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1.0f, 1.0f, 1.0f};
  ColliderShape Shape() const override { return {ColliderShape::Kind::Box, size.x * 0.5f, size.y * 0.5f, 0.0f}; }
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape Shape() const override { return {ColliderShape::Kind::Circle, 0.0f, 0.0f, radius}; }
};

}  // namespace Engine
