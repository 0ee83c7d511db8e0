#pragma once

#include "engine/math_types.h"
#include "engine/transform.h"

namespace Engine::UI {

// Where an interface element is on its canvas, in canvas units: the pivot of its rectangle, or,
// for an object without one, its parent's position moved by its local position. Interface effects
// (a coin flying to the counter) move elements in these units.
Vector3 CanvasPosition(const Transform& transform);
// Moves the element there by changing its local position.
void SetCanvasPosition(Transform& transform, Vector3 position);
// True for what lies under a canvas root (a root with a UIRaycaster): drawn by the interface.
bool IsOnInterface(const Transform& transform);

}  // namespace Engine::UI
