#pragma once

#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/interface_renderer.h"
#include "platform/gl/mat4.h"

namespace Gl {

// Draws what the scene holds with OpenGL ES 3.0: the sky, then every shape of the same kind in
// one instanced draw, culled to what the camera can see, then the particles, then the interface.
class Renderer {
 public:
  // The font the labels are drawn with; without one, labels are left out.
  explicit Renderer(const FontAtlas* font);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Draw(Engine::Scene& scene, int width, int height);
  // Only the clear: the cost of a frame that draws nothing, for comparison.
  void DrawEmpty(int width, int height);

  int LastInstanceCount() const { return lastInstances_; }
  int LastInterfaceQuadCount() const { return interface_.LastQuadCount(); }

 private:
  struct Instance {
    float offset[3];
    float scale[3];
    float color[4];
    float gloss;
  };
  struct MeshBuffers;

  void DrawBatch(const MeshBuffers& mesh, const std::vector<Instance>& instances);
  Engine::Camera* FindCamera(Engine::Scene& scene);
  void DrawWorld(Engine::Scene& scene, int width, int height);
  void DrawSky();
  void UseLitProgram(unsigned program, const Mat4& viewProjection, Engine::Vector3 eye);
  const Engine::GameObject* FindCanvas(Engine::Scene& scene);

  std::unique_ptr<MeshBuffers> box_;
  std::unique_ptr<MeshBuffers> flatBox_;
  std::unique_ptr<MeshBuffers> sphere_;
  std::unique_ptr<MeshBuffers> smallSphere_;  // for what is only a few pixels across
  unsigned vertexLitProgram_ = 0;
  unsigned pixelLitProgram_ = 0;
  unsigned skyProgram_ = 0;
  unsigned emptyVertexArray_ = 0;
  unsigned instanceBuffer_ = 0;
  Engine::Ref<Engine::Camera> camera_;
  Engine::Ref<Engine::GameObject> canvas_;
  InterfaceRenderer interface_;
  std::vector<const Engine::MeshRenderer*> inView_;
  std::vector<Instance> slabs_;
  std::vector<Instance> buildings_;  // far, flat-faced slabs of the skyline
  std::vector<Instance> spheres_;
  std::vector<Instance> beads_;  // small details and the particles
  std::vector<Instance> glows_;
  std::vector<Instance> hazes_;  // the fog layers
  // The sky's colours: its material's, else the game's own.
  Engine::Color skyTop_;
  Engine::Color skyBottom_;
  int lastInstances_ = 0;
};

}  // namespace Gl
