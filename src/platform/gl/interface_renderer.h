#pragma once

#include <vector>

#include "engine/game_object.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/interface_batch.h"
#include "platform/gl/shaders.h"

namespace Gl {

// Draws the interface over the scene: every panel, icon, bar and label under the canvas root,
// blended as in the order the batch gives; glyphs, boxes and other shapes are drawn in runs with the
// program made for each (see GroupIntoRuns).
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
  unsigned ProgramFor(InterfaceShading shading) const;

  const FontAtlas* font_;
  InterfaceBatch batch_;
  std::vector<InterfaceVertex> grouped_;  // the batch's quads in the order they are drawn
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
