/*
 * Adds a collider to its scene's physics world when enabled and removes it when disabled and again
 * when destroyed.
 */
#include "engine/collider.h"

#include "engine/physics_world.h"
#include "engine/scene.h"

namespace Engine {

void Collider::OnEnable() { GetScene().Physics().AddCollider(*this); }

void Collider::OnDisable() { GetScene().Physics().RemoveCollider(*this); }

void Collider::OnDestroy() { GetScene().Physics().RemoveCollider(*this); }

}  // namespace Engine
