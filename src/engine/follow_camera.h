#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace Engine {

// Keeps its object at a fixed offset from a target, easing towards it so the view moves smoothly.
// A lead moves that goal ahead of a moving target, itself eased in and out, so the view runs a
// little ahead and settles back once the target stops. A kick jolts the view by a small offset that
// dies away, on top of the follow.
class FollowCamera : public Component {
 public:
  Vector3 offset{0.0f, 2.0f, -9.0f};
  float followRate = 6.0f;      // 1/seconds; higher follows more tightly
  float kickDecayRate = 20.0f;  // 1/seconds; a kick is under a tenth of itself after 0.12 s
  float leadRate = 8.0f;        // 1/seconds; how quickly the lead comes and goes

  void SetFollow(Transform* target);
  Transform* Follow() const { return target_.Get(); }

  // Jolts the view by this offset. Kicks in quick succession do not add up: the larger stays.
  void Kick(Vector3 kick);
  Vector3 KickOffset() const { return kick_; }

  // The lead wanted from now on (none to settle back); the lead itself eases towards it.
  void LeadBy(Vector3 lead) { wantedLead_ = lead; }
  Vector3 Lead() const { return lead_; }

  void LateUpdate() override;

 private:
  Ref<Transform> target_;
  Vector3 kick_;
  Vector3 lead_;
  Vector3 wantedLead_;
};

}  // namespace Engine
