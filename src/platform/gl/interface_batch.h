#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/interface_shapes.h"

namespace Gl {

// One corner of a drawn quad. Shapes carry their corner's position relative to the shape's centre
// (before rotation) in `local`, with the shape's measures in `params`; glyphs carry atlas
// coordinates in `local`.
struct InterfaceVertex {
  float x = 0, y = 0;  // canvas units, y up
  float localX = 0, localY = 0;
  float r = 1, g = 1, b = 1, a = 1;
  float kind = 0;  // kGlyphKind or a ShapeKind
  float params[4] = {0, 0, 0, 0};
};

inline constexpr float kGlyphKind = -1.0f;

// The whole interface as quads, in the order they are drawn: a parent before its children, and
// on each object its image, then its slider, then its label, then its particles (confetti).
class InterfaceBatch {
 public:
  // Collects everything drawn under `root` (which is drawn too) on a canvas of the given size.
  // Inactive objects and their children, disabled components and anything under a transparent
  // canvas group draw nothing. Objects without a rectangle fill the canvas. An object's scale
  // resizes it and its children around its pivot. Labels shrink to fit their rectangle's width
  // (or are cut short, as their overflow says) and are skipped when there is no font.
  void Build(const Engine::GameObject& root, const Engine::UI::CanvasScale& canvas, const FontAtlas* font);

  // Four vertices per quad: lower-left, lower-right, upper-right, upper-left.
  const std::vector<InterfaceVertex>& Vertices() const { return vertices_; }
  int QuadCount() const { return static_cast<int>(vertices_.size() / 4); }
  const std::vector<PlacedShape>& Shapes() const { return shapes_; }

 private:
  struct Frame;
  void Visit(const Engine::GameObject& object, const Frame& parent);
  void AddShape(const PlacedShape& shape);
  void AddLabel(const Engine::GameObject& object, const Frame& frame);
  void AddParticles(const Engine::GameObject& object, const Frame& frame);

  const FontAtlas* font_ = nullptr;
  float unitsPerPixel_ = 1.0f;
  float edgeMargin_ = 1.0f;  // canvas units around each shape for its smoothed edge
  Engine::UI::Rect canvas_;
  std::vector<InterfaceVertex> vertices_;
  std::vector<PlacedShape> shapes_;  // the shapes of this build, in drawing order
};

}  // namespace Gl
