#include "engine/mesh_renderer.h"

#include "engine/scene.h"

namespace Engine {

void MeshRenderer::OnEnable() { GetScene().Rendering().renderers.Add(this); }

void MeshRenderer::OnDisable() { GetScene().Rendering().renderers.Remove(this); }

}  // namespace Engine
