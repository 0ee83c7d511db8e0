#include "engine/follow_camera.h"

#include <cmath>

#include "engine/time.h"

namespace Engine {
namespace {

// A kick this small is no longer seen; it ends there rather than shrinking for ever.
constexpr float kKickGone = 1e-3f;

}  // namespace

void FollowCamera::SetFollow(Transform* target) {
  const bool firstTarget = !target_;
  target_ = target;
  // A new first target is met at once rather than flown to from wherever the camera stood.
  if (firstTarget && target != nullptr) GetTransform().SetPosition(target->Position() + offset + kick_);
}

void FollowCamera::Kick(Vector3 kick) {
  if (kick.Magnitude() > kick_.Magnitude()) kick_ = kick;
}

void FollowCamera::LateUpdate() {
  const float deltaTime = Time::UnscaledDeltaTime();
  // The follow eases from where the view would be without the kick.
  Vector3 position = GetTransform().Position() - kick_;
  lead_ = lead_ + (wantedLead_ - lead_) * (1.0f - std::exp(-leadRate * deltaTime));
  if (target_) {
    const Vector3 goal = target_->Position() + offset + lead_;
    const float blend = 1.0f - std::exp(-followRate * deltaTime);
    position = position + (goal - position) * blend;
  }
  kick_ = kick_ * std::exp(-kickDecayRate * deltaTime);
  if (kick_.Magnitude() < kKickGone) kick_ = {};
  GetTransform().SetPosition(position + kick_);
}

}  // namespace Engine
