/*
 * Files a renderer in its scene's static or moving list while it is enabled, and works out its
 * scaled size.
 */
#include "engine/mesh_renderer.h"

#include "engine/scene.h"
#include "engine/transform.h"

namespace Engine {

Vector3 MeshRenderer::ScaledSize() const {
  Vector3 scaled = size;
  // Starts at the object itself: size 1 with scale 2 under a parent of scale 3 gives 6.
  for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
    scaled = Vector3::Scale(scaled, at->LocalScale());
  }
  return scaled;
}

void MeshRenderer::OnEnable() {
  RenderRegistry& registry = GetScene().Rendering();
  if (isStatic) {
    registry.staticRenderers.Add(this);
  } else {
    registry.renderers.Add(this);
  }
}

void MeshRenderer::OnDisable() {
  RenderRegistry& registry = GetScene().Rendering();
  // isStatic must be unchanged since OnEnable, or the wrong list is asked.
  if (isStatic) {
    registry.staticRenderers.Remove(this);
  } else {
    registry.renderers.Remove(this);
  }
}

}  // namespace Engine
