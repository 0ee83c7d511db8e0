/*
 * Works out where an object is drawn by recursing up to the root, then applying Child once per
 * level on the way down. Layout stays unscaled throughout, while scale and offset gather the
 * drawing scales separately, and Drawn combines them at the end.
 */
#include "engine/ui/drawn_placement.h"

#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

DrawnPlacement DrawnPlacement::Child(const GameObject& object, const Rect& canvas) const {
  DrawnPlacement placement = *this;
  const auto* rect = object.GetComponent<RectTransform>();
  placement.layout = rect ? rect->PlacedIn(layout) : canvas;
  const Vector3 local = object.GetTransform().LocalScale();
  if (local.x == 1.0f && local.y == 1.0f) return placement;
  const Vector2 pivot = rect ? rect->PivotIn(placement.layout) : placement.layout.Center();
  // Scaling about the pivot, p -> pivot + (p - pivot) * local, then the parent's mapping.
  placement.offset.x += scale.x * pivot.x * (1.0f - local.x);
  // Here scale is still the parent's, as placement is a copy. With parent scale 1, pivot 100 and
  // local scale 0.5, the offset grows by 50, so the pivot stays put: 100 * 0.5 + 50 = 100.
  placement.offset.y += scale.y * pivot.y * (1.0f - local.y);
  placement.scale.x *= local.x;
  placement.scale.y *= local.y;
  return placement;
}

Rect DrawnPlacement::Drawn() const {
  return {layout.x * scale.x + offset.x, layout.y * scale.y + offset.y, layout.width * scale.x,
          layout.height * scale.y};
}

DrawnPlacement PlacementOf(const GameObject& object, const Rect& canvas) {
  const Transform* parent = object.GetTransform().Parent();
  const DrawnPlacement outer = parent ? PlacementOf(parent->GetGameObject(), canvas) : DrawnPlacement::Canvas(canvas);
  return outer.Child(object, canvas);
}

}  // namespace Engine::UI
