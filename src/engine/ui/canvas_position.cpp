/*
 * Reads and writes an element's place on the canvas by combining its rectangle, if it has one,
 * with the local positions of its transform and parents. Writing goes through reading: the current
 * place is measured first, then the local position is shifted by what is missing.
 */
#include "engine/ui/canvas_position.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"

namespace Engine::UI {

Vector3 CanvasPosition(const Transform& transform) {
  if (const auto* rect = transform.GetGameObject().GetComponent<RectTransform>()) {
    const Vector2 pivot = rect->PivotIn(rect->WorldRect());
    return {pivot.x, pivot.y, 0.0f};
  }
  const Vector3 local = transform.LocalPosition();
  // The recursion ends at the nearest ancestor with a RectTransform, whose WorldRect already
  // includes its own offset.
  if (const Transform* parent = transform.Parent()) {
    const Vector3 base = CanvasPosition(*parent);
    return {base.x + local.x, base.y + local.y, 0.0f};
  }
  return {local.x, local.y, 0.0f};
}

void SetCanvasPosition(Transform& transform, Vector3 position) {
  const Vector3 now = CanvasPosition(transform);
  const Vector3 local = transform.LocalPosition();
  // Adding the difference works because local position shifts the canvas position one to one; z is
  // kept.
  transform.SetLocalPosition({local.x + position.x - now.x, local.y + position.y - now.y, local.z});
}

bool IsOnInterface(const Transform& transform) {
  const Transform* top = &transform;
  while (top->Parent() != nullptr) top = top->Parent();
  return top->GetGameObject().GetComponent<UIRaycaster>() != nullptr;
}

}  // namespace Engine::UI
