/*
 * Passes a component's velocity to and from its Box2D body, with pendingVelocity_ standing in
 * while there is no body.
 */
#include "engine/rigidbody.h"

#include <box2d/box2d.h>

#include "engine/physics_world.h"
#include "engine/scene.h"

namespace Engine {

Vector3 Rigidbody::Velocity() const {
  const b2Body* body = GetScene().Physics().BodyOf(GetGameObject());
  if (body == nullptr) return pendingVelocity_;
  const b2Vec2 v = body->GetLinearVelocity();
  return {v.x, v.y, 0.0f};
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  pendingVelocity_ = velocity;
  if (b2Body* body = GetScene().Physics().BodyOf(GetGameObject()))
    body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Rigidbody::OnEnable() {
  GetScene().Physics().AddRigidbody(*this);
  // Hands over a velocity set, or kept by OnDisable, before the body existed.
  SetVelocity(pendingVelocity_);
}

void Rigidbody::OnDisable() {
  // Read before the removal, so the velocity is there for the next OnEnable.
  pendingVelocity_ = Velocity();
  GetScene().Physics().RemoveRigidbody(*this);
}

}  // namespace Engine
