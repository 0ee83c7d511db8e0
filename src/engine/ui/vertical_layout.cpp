/*
 * Rewrites the anchors, pivot, position and size of the stacked children at every LateUpdate, so
 * values set on them elsewhere do not last.
 */
#include "engine/ui/vertical_layout.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

void VerticalLayout::LateUpdate() { Arrange(); }

void VerticalLayout::Arrange() {
  int row = 0;
  for (Transform* child : GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    auto* rect = object.GetComponent<RectTransform>();
    // Skipped children do not advance the row, so they leave no gap.
    if (rect == nullptr || !object.ActiveSelf() || object.IsDestroyQueued()) continue;
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {0.0f, -static_cast<float>(row) * (childHeight + spacing)};
    rect->sizeDelta = {0.0f, childHeight};
    ++row;
  }
}

}  // namespace Engine::UI
