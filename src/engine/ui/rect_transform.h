#pragma once

#include "engine/component.h"
#include "engine/ui/canvas.h"

namespace Engine::UI {

// Where an interface element sits inside its parent's rectangle, in canvas units.
// The anchors are fractions of the parent rectangle; equal anchors pin a point, different ones
// stretch the element with the parent. sizeDelta is the size beyond what the anchors span, and
// anchoredPosition is the pivot's offset from the anchor point the pivot picks.
// The transform's local position moves the rectangle (and its children's) by that many canvas
// units after the layout, as a flying coin or a sliding panel is moved; scale is only drawn.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.0f, 100.0f};
  // The widest it grows when its anchors stretch it with its parent, about its pivot (0: no end).
  float maxWidth = 0.0f;

  // The rectangle on the canvas it is under: the one its root's raycaster is fitted to, else the
  // reference canvas.
  Rect WorldRect() const;
  // The rectangle when the canvas root (the first parent without a RectTransform) is `root`.
  Rect WorldRect(const Rect& root) const;
  // The rectangle the layout gives inside a parent rectangle.
  Rect RectIn(const Rect& parent) const;
  // The same, moved by the transform's local position.
  Rect PlacedIn(const Rect& parent) const;
  // The pivot's point in a rectangle.
  Vector2 PivotIn(const Rect& rect) const { return {rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y}; }
};

}  // namespace Engine::UI
