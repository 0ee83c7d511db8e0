#pragma once

#include "engine/component.h"
#include "engine/ui/canvas.h"

namespace Engine::UI {

// Where an interface element sits inside its parent's rectangle, in canvas units.
// The anchors are fractions of the parent rectangle; equal anchors pin a point, different ones
// stretch the element with the parent. sizeDelta is the size beyond what the anchors span, and
// anchoredPosition is the pivot's offset from the anchor point the pivot picks.
// Layout only: the transform's own position and scale do not move the rectangle.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.0f, 100.0f};

  // The rectangle on the reference canvas.
  Rect WorldRect() const;
  // The rectangle when the canvas root (the first parent without a RectTransform) is `root`.
  Rect WorldRect(const Rect& root) const;
  // The rectangle inside a given parent rectangle.
  Rect RectIn(const Rect& parent) const;
};

}  // namespace Engine::UI
