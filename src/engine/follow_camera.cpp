#include "engine/follow_camera.h"

#include <cmath>

#include "engine/time.h"

namespace Engine {

void FollowCamera::SetFollow(Transform* target) {
  const bool firstTarget = !target_;
  target_ = target;
  // A new first target is met at once rather than flown to from wherever the camera stood.
  if (firstTarget && target != nullptr) GetTransform().SetPosition(target->Position() + offset);
}

void FollowCamera::LateUpdate() {
  if (!target_) return;
  const Vector3 goal = target_->Position() + offset;
  const Vector3 current = GetTransform().Position();
  const float blend = 1.0f - std::exp(-followRate * Time::UnscaledDeltaTime());
  GetTransform().SetPosition(current + (goal - current) * blend);
}

}  // namespace Engine
