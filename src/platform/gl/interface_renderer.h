#pragma once

#include "engine/game_object.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/interface_batch.h"

namespace Gl {

// Draws the interface over the scene: every panel, icon, bar and label under the canvas root,
// blended in the order the batch gives; each run of glyphs, of boxes or of other shapes in that
// order is one draw with the program made for it.
class InterfaceRenderer {
 public:
  // Without a font the labels are left out and everything else is drawn.
  explicit InterfaceRenderer(const FontAtlas* font);
  ~InterfaceRenderer();
  InterfaceRenderer(const InterfaceRenderer&) = delete;
  InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

  // `width` and `height` are the drawable's pixels.
  void Draw(const Engine::GameObject& canvasRoot, int width, int height);
  int LastQuadCount() const { return batch_.QuadCount(); }

 private:
  void EnsureIndices(int quads);
  unsigned ProgramFor(float kind) const;

  const FontAtlas* font_;
  InterfaceBatch batch_;
  unsigned glyphProgram_ = 0;
  unsigned boxProgram_ = 0;
  unsigned shapeProgram_ = 0;
  unsigned atlasTexture_ = 0;
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  int indexedQuads_ = 0;
};

}  // namespace Gl
