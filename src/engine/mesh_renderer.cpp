#include "engine/mesh_renderer.h"

#include "engine/scene.h"
#include "engine/transform.h"

namespace Engine {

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
  if (isStatic) {
    registry.staticRenderers.Remove(this);
  } else {
    registry.renderers.Remove(this);
  }
}

}  // namespace Engine
