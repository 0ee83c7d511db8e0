#pragma once

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace Engine::UI {

// Where an interface object is drawn, which is also where it can be touched. Its layout rectangle
// comes from its RectTransform inside its parent's layout rectangle (without one: the canvas);
// then its own and its ancestors' local scales resize it, each about its own pivot, so a button
// popping in from scale 0 covers nothing until it grows.
struct DrawnPlacement {
  Rect layout;
  // Layout units to canvas units: canvas = layout * scale + offset, axis by axis.
  Vector2 scale{1.0f, 1.0f};
  Vector2 offset;

  // What the canvas root is placed in: the whole canvas, unscaled.
  static DrawnPlacement Canvas(const Rect& canvas) { return {canvas, {1.0f, 1.0f}, {0.0f, 0.0f}}; }
  // The placement of `object`, a child of the object placed here.
  DrawnPlacement Child(const GameObject& object, const Rect& canvas) const;
  // The rectangle on the canvas.
  Rect Drawn() const;
};

// The placement of any object on a canvas whose root rectangle is `canvas`, through its ancestors.
DrawnPlacement PlacementOf(const GameObject& object, const Rect& canvas);

}  // namespace Engine::UI
