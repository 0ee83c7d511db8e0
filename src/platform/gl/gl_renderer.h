#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/interface_renderer.h"
#include "platform/gl/mat4.h"

namespace Gl {

// Draws what the scene holds with OpenGL ES 3.0, multisampled for smooth edges: the background (the sky's gradient,
// the skyline, drawn once into a texture and copied risen as its skyline rises, and the fog bands), then every shape of
// the same kind in one draw, culled to what the camera can see, then the particles, then the interface. Where the
// screen does not multisample of itself, the renderer multisamples the shapes in a buffer of its own.
class Renderer {
 public:
  // The font the labels are drawn with; without one, labels are left out.
  explicit Renderer(const FontAtlas* font);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Draw(Engine::Scene& scene, int width, int height);
  // The scene as a screen of width x height pixels shows it, on a screen of another size: scaled
  // to fit its middle between dark bars (a replay recorded on a screen of another shape). Where the
  // screen multisamples of itself nothing can be laid on it so, and the scene is drawn over it all.
  void DrawFitted(Engine::Scene& scene, int width, int height, int screenWidth, int screenHeight);
  // Only the clear: the cost of a frame that draws nothing, for comparison.
  void DrawEmpty(int width, int height);

  int LastInstanceCount() const { return lastInstances_; }
  int LastInterfaceQuadCount() const { return interface_.LastQuadCount(); }
  // How many times the skyline's picture has been drawn into its texture.
  int BackgroundDrawCount() const { return backgroundDraws_; }

 private:
  struct Instance {
    float offset[3];
    float scale[3];
    float color[4];
    float gloss;
    float rim[4];
    float mark;  // an Engine::Mark
  };
  struct ShapeVertex {
    float position[3];
    float normal[3];
    Instance shape;
  };
  struct MeshBuffers;
  struct Target;
  struct View {
    Mat4 projection;
    Mat4 viewProjection;
    Engine::Vector3 eye;
    float pixelSpread;  // how far apart two pixels' rays are at one unit from the eye
    float tanHalfFov;   // of the vertical field of view
  };
  struct FogBand {
    float color[4];
    float height;  // its middle's, from the eye
    float depth;   // from the eye
    float size;    // top to bottom
  };

  void DrawBatch(MeshBuffers& mesh, const std::vector<Instance>& instances);
  Engine::Camera* FindCamera(Engine::Scene& scene);
  // Sorts what the camera can see into the batches; without a camera, only the sky is drawn.
  std::optional<View> GatherInstances(Engine::Scene& scene, int width, int height);
  void DrawShapes(const View& view);
  // Redraws the skyline's texture when what it shows has changed, and places it and the fog bands
  // on the screen.
  void UpdateBackground(const std::optional<View>& view, int width, int height);
  void RenderBackground(const Mat4& projection, int width, int height);
  void UpdateRows(float tanHalfFov, int height);
  // Covers the screen with the background, by itself or under the resolved shapes.
  void CopyBackground(unsigned program, int height);
  void UseLitProgram(unsigned program, const Mat4& viewProjection, Engine::Vector3 eye);
  void UseRoundProgram(unsigned program, const View& view);
  const Engine::GameObject* FindCanvas(Engine::Scene& scene);

  std::unique_ptr<MeshBuffers> box_;
  std::unique_ptr<MeshBuffers> card_;  // for the round shapes
  unsigned buildingProgram_ = 0;
  unsigned slabProgram_ = 0;
  unsigned markedSlabProgram_ = 0;
  unsigned roundProgram_ = 0;
  unsigned markedRoundProgram_ = 0;
  unsigned roundGlowProgram_ = 0;
  unsigned backgroundProgram_ = 0;
  unsigned compositeProgram_ = 0;
  unsigned emptyVertexArray_ = 0;
  unsigned shapeVertexArray_ = 0;
  unsigned shapeVertexBuffer_ = 0;
  std::vector<ShapeVertex> shapeVertices_;
  Engine::Ref<Engine::Camera> camera_;
  Engine::Ref<Engine::GameObject> canvas_;
  InterfaceRenderer interface_;
  std::vector<const Engine::MeshRenderer*> inView_;
  std::vector<Instance> slabs_;
  // Shapes whose material has a mark, drawn by programs of their own, so that no other shape
  // pays for drawing marks.
  std::vector<Instance> markedSlabs_;
  // Far, flat-faced slabs of the skyline, where they stand in it, and the caps on their tops.
  std::vector<Instance> buildingBodies_;
  std::vector<Instance> buildingCaps_;
  std::vector<Instance> spheres_;
  std::vector<Instance> markedSpheres_;
  std::vector<Instance> beads_;  // small details
  std::vector<Instance> particles_;
  std::vector<Instance> glows_;
  std::vector<FogBand> fogBands_;
  // How far the skyline stands above the eye, and its buildings' front faces away from it.
  float skylineRise_ = 0.0f;
  float skylineFront_ = 1.0f;
  Engine::Color skylineHaze_{0.0f, 0.0f, 0.0f, 0.0f};  // laid over the skyline's picture by its alpha
  // In pixels: how far the skyline's picture has risen, its bottom rows that repeat below it, and
  // the windows' rows (a whole number of them to those rows).
  float skylineScroll_ = 0.0f;
  float skylineTile_ = 1.0f;
  float windowRows_ = 1.0f;
  // Each row's sky and fog, worked out once a frame: a texture two pixels wide.
  std::vector<std::uint8_t> rows_;
  unsigned rowsTexture_ = 0;
  int rowsHeight_ = 0;
  // The skyline as last drawn into its texture, and what it was drawn from: the window's size, the
  // field of view and each building's place in its skyline, size and colour.
  std::unique_ptr<Target> background_;
  std::vector<float> backgroundKey_;
  std::vector<float> drawnBackgroundKey_;
  std::unique_ptr<Target> frame_;
  struct FittedTarget;
  std::unique_ptr<FittedTarget> fitted_;
  // Asked once: the screen's framebuffer does not change, and a query can stall a browser's GL.
  bool screenMultisamples_ = false;
  // The sky's colours: its material's, else the game's own.
  Engine::Color skyTop_;
  Engine::Color skyBottom_;
  int lastInstances_ = 0;
  int backgroundDraws_ = 0;
};

}  // namespace Gl
