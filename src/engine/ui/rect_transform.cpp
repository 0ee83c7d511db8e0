/*
 * Works out an element's canvas rectangle by recursion: the root rectangle is chosen at the top of
 * the transform chain, then each parent's placed rectangle is resolved before its child's. Nothing
 * is cached, so a call reflects the current anchors and positions.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_raycaster.h"

namespace Engine::UI {

Rect RectTransform::WorldRect() const {
  const Transform* top = &GetTransform();
  while (top->Parent() != nullptr) top = top->Parent();
  const auto* raycaster = top->GetGameObject().GetComponent<UIRaycaster>();
  return WorldRect(raycaster ? raycaster->Canvas().RootRect() : Rect{0.0f, 0.0f, kReferenceWidth, kReferenceHeight});
}

Rect RectTransform::WorldRect(const Rect& root) const {
  const Transform* parent = GetTransform().Parent();
  // A parent without a RectTransform ends the climb, even if objects further up have one.
  const RectTransform* parentRect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
  return PlacedIn(parentRect ? parentRect->WorldRect(root) : root);
}

Rect RectTransform::PlacedIn(const Rect& parent) const {
  Rect rect = RectIn(parent);
  const Vector3 offset = GetTransform().LocalPosition();
  rect.x += offset.x;
  rect.y += offset.y;
  return rect;
}

Rect RectTransform::RectIn(const Rect& parent) const {
  const float anchorLeft = parent.x + anchorMin.x * parent.width;
  const float anchorBottom = parent.y + anchorMin.y * parent.height;
  const float anchorRight = parent.x + anchorMax.x * parent.width;
  const float anchorTop = parent.y + anchorMax.y * parent.height;
  const float stretched = anchorRight - anchorLeft + sizeDelta.x;
  // Capped before the pivot is applied: in a parent 1000 wide at x 0, anchors 0 to 1 and
  // sizeDelta.x -40 give 960; maxWidth 600 with pivot 0.5 puts the left edge at 500 - 300 = 200.
  const float width = maxWidth > 0.0f ? std::min(stretched, maxWidth) : stretched;
  const float height = anchorTop - anchorBottom + sizeDelta.y;
  const float pivotX = anchorLeft + (anchorRight - anchorLeft) * pivot.x + anchoredPosition.x;
  const float pivotY = anchorBottom + (anchorTop - anchorBottom) * pivot.y + anchoredPosition.y;
  return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

}  // namespace Engine::UI
