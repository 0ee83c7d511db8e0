/*
 * Flattens a tree of interface objects into one list of quads. Build resets the lists and sets the
 * canvas, font and pixel sizes that the later steps read, then Visit walks the tree depth first,
 * carrying placement and alpha down in a Frame. Images, sliders and particles become PlacedShapes,
 * which AddShape turns into four vertices each, while AddLabel writes its glyph quads straight
 * into the same vertices. Everything is appended in painting order, so the order of the calls
 * decides what covers what.
 */
#include "platform/gl/interface_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drawn_placement.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "platform/gl/label_text.h"

namespace Gl {
namespace {

using Engine::UI::Rect;

// How far a shape's quad reaches past its edge, in screen pixels, for the smoothed edge.
constexpr float kEdgeMarginPixels = 1.5f;
// A label's shadow, as fractions of its size.
constexpr float kShadowDrop = 0.05f;
// An opacity, not a length: it is multiplied by each glyph's own alpha, so a glyph at 0.5 casts a
// shadow of 0.15.
constexpr float kShadowAlpha = 0.3f;
// A label's outline: its width as a fraction of its size, and at least this many screen pixels.
constexpr float kOutlineWidth = 0.06f;
// At a canvas scale of 1 this floor wins for sizes up to about 33: size 20 gives 0.06 * 20 = 1.2,
// so 2 is used.
constexpr float kLeastOutlinePixels = 2.0f;

Engine::Color Faded(Engine::Color color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

// A fill from the left; rounded ends keep their full round while the bar grows.
Rect FilledPart(Rect rect, float amount, bool roundEnds) {
  if (amount >= 1.0f) return rect;
  // Without this case an empty bar with round ends would still show a stub of the least width.
  if (amount <= 0.0f) return {rect.x, rect.y, 0.0f, rect.height};
  // A bar 200 by 20 filled to 0.1 is 20 + 180 * 0.1 = 38 wide with round ends, 20 without. Taking
  // the smaller side keeps a bar that is taller than wide inside its own rectangle.
  const float least = roundEnds ? std::min(rect.height, rect.width) : 0.0f;
  rect.width = least + (rect.width - least) * amount;
  return rect;
}

TextAlignment ToAtlasAlignment(Engine::UI::TextAlignment alignment) {
  switch (alignment) {
    case Engine::UI::TextAlignment::Left:
      return TextAlignment::Left;
    case Engine::UI::TextAlignment::Right:
      return TextAlignment::Right;
    case Engine::UI::TextAlignment::Center:
      break;
  }
  return TextAlignment::Center;
}

}  // namespace

// Where an object is drawn, and how faded its canvas groups make it.
struct InterfaceBatch::Frame {
  Engine::UI::DrawnPlacement placement;
  float alpha = 1;
};

void InterfaceBatch::Build(const Engine::GameObject& root, const Engine::UI::CanvasScale& canvas,
                           const FontAtlas* font) {
  font_ = font;
  vertices_.clear();
  shapes_.clear();
  canvas_ = canvas.RootRect();
  Frame top{Engine::UI::DrawnPlacement::Canvas(canvas_)};
  // Canvas units per screen pixel: a scale of 2 gives 0.5, and so an edge margin of 0.75 units.
  // The floor keeps a scale of zero from dividing by zero. Both values must be set before Visit,
  // which sizes quads and outlines by them.
  unitsPerPixel_ = 1.0f / std::max(canvas.scale, 1e-3f);
  edgeMargin_ = kEdgeMarginPixels * unitsPerPixel_;
  Visit(root, top);
}

void InterfaceBatch::Visit(const Engine::GameObject& object, const Frame& parent) {
  if (!object.ActiveSelf()) return;
  Frame frame = parent;
  // The frame is a copy, so what this object changes reaches its children but not its siblings.
  frame.placement = parent.placement.Child(object, canvas_);
  for (const auto& component : object.Components()) {
    const auto* group = dynamic_cast<const Engine::UI::CanvasGroup*>(component.get());
    // Fades multiply down the tree: a group at 0.5 inside another at 0.5 leaves 0.25.
    if (group && group->Enabled()) frame.alpha *= group->Alpha();
  }
  if (frame.alpha <= 0.0f) return;

  const Rect drawn = frame.placement.Drawn();
  const auto* image = object.GetComponent<Engine::UI::Image>();
  if (image && image->Enabled()) {
    std::vector<PlacedShape> shapes;
    // The rectangle is narrowed before the sprite is laid out in it, so a partly filled image is
    // fitted to the smaller rectangle rather than clipped.
    const Rect filled = FilledPart(drawn, image->FillAmount(), image->sprite == "Pill");
    AppendSpriteShapes(image->sprite, filled, Faded(image->color, frame.alpha), shapes);
    for (const PlacedShape& shape : shapes) AddShape(shape);
  }
  const auto* slider = object.GetComponent<Engine::UI::Slider>();
  if (slider && slider->Enabled()) {
    std::vector<PlacedShape> shapes;
    AppendSpriteShapes("Pill", drawn, Faded(slider->backgroundColor, frame.alpha), shapes);
    // Appended after the background so that it is painted over it.
    AppendSpriteShapes("Pill", FilledPart(drawn, slider->NormalizedValue(), true),
                       Faded(slider->fillColor, frame.alpha), shapes);
    for (const PlacedShape& shape : shapes) AddShape(shape);
  }
  AddLabel(object, frame);
  AddParticles(object, frame);
  for (const Engine::Transform* child : object.GetTransform().Children()) Visit(child->GetGameObject(), frame);
}

void InterfaceBatch::AddShape(const PlacedShape& shape) {
  // Tested before either list grows, so Shapes() holds just the shapes that have a quad.
  if (shape.color.a <= 0.0f || shape.halfSize.x <= 0.0f || shape.halfSize.y <= 0.0f) return;
  shapes_.push_back(shape);
  InterfaceVertex corner;
  corner.r = shape.color.r;
  corner.g = shape.color.g;
  corner.b = shape.color.b;
  corner.a = shape.color.a;
  // Small whole numbers are exact in a float, so ShadingOf can compare kinds with ==.
  corner.kind = static_cast<float>(shape.kind);
  switch (shape.kind) {
    case ShapeKind::Box:
      corner.params[0] = shape.halfSize.x;
      corner.params[1] = shape.halfSize.y;
      // A radius past the shorter half side is cut back to it: half sizes of 30 by 10 with radius
      // 16 give 10, fully round ends.
      corner.params[2] = std::min({shape.radius, shape.halfSize.x, shape.halfSize.y});
      corner.params[3] = shape.thickness;
      break;
    case ShapeKind::Triangle:
      corner.params[0] = shape.halfSize.x;
      corner.params[1] = shape.halfSize.y;
      break;
    case ShapeKind::Star:
      // One outer radius for both directions keeps the star regular in a rectangle that is not
      // square.
      corner.params[0] = std::min(shape.halfSize.x, shape.halfSize.y);
      corner.params[1] = shape.radius;
      break;
    case ShapeKind::Arc:
      corner.params[0] = shape.halfSize.x;
      corner.params[1] = shape.thickness;
      break;
  }
  const float radians = shape.rotation * 3.14159265358979f / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // The margin widens the quad alone; params keep the true measures, so the shape itself does not
  // grow.
  const float hx = shape.halfSize.x + edgeMargin_;
  const float hy = shape.halfSize.y + edgeMargin_;
  const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  for (const auto& local : corners) {
    corner.localX = local[0];
    corner.localY = local[1];
    // Only the canvas position is turned; local stays unrotated. At 90 degrees a local corner (10,
    // 0) lands 10 units above the centre.
    corner.x = shape.center.x + local[0] * c - local[1] * s;
    corner.y = shape.center.y + local[0] * s + local[1] * c;
    vertices_.push_back(corner);
  }
}

void InterfaceBatch::AddParticles(const Engine::GameObject& object, const Frame& frame) {
  const auto* system = object.GetComponent<Engine::ParticleSystem>();
  if (system == nullptr || !system->Enabled()) return;
  // Particles move in canvas units from where the system stood when it emitted; each bit of
  // confetti tumbles as it ages.
  const Engine::Vector3 origin = object.GetTransform().Position();
  // A particle's offset from the system's present position is scaled and laid out from the middle
  // of the drawn rectangle.
  const Engine::UI::Vector2 anchor = frame.placement.Drawn().Center();
  for (const Engine::Particle& particle : system->Particles()) {
    const float size = particle.size * frame.placement.scale.y;
    PlacedShape bit;
    bit.center = {anchor.x + (particle.position.x - origin.x) * frame.placement.scale.x,
                  anchor.y + (particle.position.y - origin.y) * frame.placement.scale.y};
    // A bit of size 10 is 10 wide and 6 high, with corners of radius 0.8.
    bit.halfSize = {size * 0.5f, size * 0.3f};
    bit.radius = size * 0.08f;
    // One and a half turns per unit of age; the sideways velocity sets bits of the same age at
    // different angles.
    bit.rotation = particle.age * 540.0f + particle.velocity.x;
    bit.color = Faded(particle.color, frame.alpha);
    AddShape(bit);
  }
}

void InterfaceBatch::AddLabel(const Engine::GameObject& object, const Frame& frame) {
  const auto* label = object.GetComponent<Engine::UI::Label>();
  if (font_ == nullptr || label == nullptr || !label->Enabled() || label->Text().empty()) return;
  const Rect drawn = frame.placement.Drawn();
  // Text too wide for its rectangle shrinks until it fits, as a long level number in its circle,
  // or keeps its size and is cut short, as a rival's long name.
  const ShownText shown = ShowLabel(*font_, *label, label->fontSize * frame.placement.scale.y, drawn.width);
  LayoutOptions options;
  options.size = shown.size;
  options.alignment = ToAtlasAlignment(label->alignment);
  options.color = Faded(label->color, frame.alpha);
  const TextLayout text = font_->Layout(shown.text, options);
  const float originX = label->alignment == Engine::UI::TextAlignment::Left    ? drawn.x
                        : label->alignment == Engine::UI::TextAlignment::Right ? drawn.XMax()
                                                                               : drawn.Center().x;
  // Glyph quads measure y downwards from the top of the text, the canvas upwards. With the centre
  // at 100 and a text height of 20, top is 110, and a quad from 2 to 18 spans 108 down to 92.
  const float top = drawn.Center().y + text.height * 0.5f;
  // A copy of the letters moved by (dx, dy), in their own colours or all in `tint` (its alpha scaled
  // by theirs).
  auto emit = [&](float dx, float dy, const Engine::Color* tint) {
    for (const GlyphQuad& quad : text.quads) {
      if (quad.x1 <= quad.x0) continue;
      InterfaceVertex corner;
      const Engine::Color color = tint ? Engine::Color{tint->r, tint->g, tint->b, tint->a * quad.color.a} : quad.color;
      corner.r = color.r;
      corner.g = color.g;
      corner.b = color.b;
      corner.a = color.a;
      corner.kind = kGlyphKind;
      const float x0 = originX + quad.x0 + dx;
      const float x1 = originX + quad.x1 + dx;
      const float y0 = top - quad.y1 + dy;  // the quad's bottom
      const float y1 = top - quad.y0 + dy;
      // The atlas's v runs against the canvas's y, so the bottom corners take v1.
      const float corners[4][4] = {{x0, y0, quad.u0, quad.v1},
                                   {x1, y0, quad.u1, quad.v1},
                                   {x1, y1, quad.u1, quad.v0},
                                   {x0, y1, quad.u0, quad.v0}};
      for (const auto& at : corners) {
        corner.x = at[0];
        corner.y = at[1];
        corner.localX = at[2];
        corner.localY = at[3];
        vertices_.push_back(corner);
      }
    }
  };
  if (label->dropShadow) {
    const Engine::Color shadow{0.0f, 0.0f, 0.0f, kShadowAlpha};
    emit(0.0f, -kShadowDrop * options.size, &shadow);
  }
  if (label->outline.a > 0.0f) {
    // Copies all round the letters, far enough apart in angle that the edge stays round.
    const float edge = std::max(kOutlineWidth * options.size, kLeastOutlinePixels * unitsPerPixel_);
    // Copies stand 30 degrees apart. Each repeats every glyph, so five visible letters with
    // outline and shadow cost 5 * 14 = 70 quads.
    constexpr int kCopies = 12;
    for (int i = 0; i < kCopies; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / kCopies;
      emit(edge * std::cos(angle), edge * std::sin(angle), &label->outline);
    }
  }
  // Last, so that the letters cover their own shadow and outline.
  emit(0.0f, 0.0f, nullptr);
}

}  // namespace Gl
