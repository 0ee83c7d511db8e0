#pragma once

#include "engine/component.h"
#include "engine/math_types.h"

namespace Engine {

// Makes its object a moving body: gravity and contacts move it, and its velocity can be set.
// It belongs on the object before that object's colliders are enabled.
class Rigidbody : public Component {
 public:
  Rigidbody() : Component(PhysicsRole::Body) {}
  float gravityScale = 1.0f;
  bool fixedRotation = true;
  bool allowSleep = true;

  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 pendingVelocity_;
};

}  // namespace Engine
