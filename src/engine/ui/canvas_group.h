#pragma once

#include <algorithm>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Engine::UI {

// Fades and switches a whole window: its alpha multiplies that of everything under it, and it can
// make everything under it ignore touches or let them through.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

  bool interactable = true;
  bool blocksRaycasts = true;

 private:
  float alpha_ = 1.0f;
};

// What the canvas groups of an object and of its ancestors add up to.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // A child's groups under this state.
  GroupState With(const CanvasGroup& group) const {
    return {alpha * group.Alpha(), interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
  }
};

// Disabled groups count for nothing.
inline GroupState EffectiveGroupState(const GameObject& object) {
  GroupState state;
  for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
    for (const auto& component : at->GetGameObject().Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (group && group->Enabled()) state = state.With(*group);
    }
  }
  return state;
}

}  // namespace Engine::UI
