#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace Engine {

// Keeps its object at a fixed offset from a target, easing towards it so the view moves smoothly.
class FollowCamera : public Component {
 public:
  Vector3 offset{0.0f, 2.0f, -9.0f};
  float followRate = 6.0f;  // 1/seconds; higher follows more tightly

  void SetFollow(Transform* target);
  Transform* Follow() const { return target_.Get(); }

  void LateUpdate() override;

 private:
  Ref<Transform> target_;
};

}  // namespace Engine
