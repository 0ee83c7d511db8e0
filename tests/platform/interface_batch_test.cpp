// The interface as quads: what is drawn, where, in which colour and order.

#include "platform/gl/interface_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "platform/gl/font_locator.h"

namespace {

using Engine::UI::Rect;
using Engine::UI::RectTransform;
using Engine::UI::Vector2;
using Gl::InterfaceBatch;
using Gl::PlacedShape;

// The bounds of a range of vertices.
struct Bounds {
  // The sides start inside out, so the first vertex measured replaces all four. A range of no
  // quads would leave left greater than right.
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

// Every quad has four vertices in a row: six quads from quad 6 on are vertices 24 to 47.
Bounds BoundsOf(const InterfaceBatch& batch, int firstQuad, int quadCount) {
  Bounds bounds;
  for (int i = firstQuad * 4; i < (firstQuad + quadCount) * 4; ++i) {
    const Gl::InterfaceVertex& v = batch.Vertices()[static_cast<std::size_t>(i)];
    bounds.left = std::min(bounds.left, v.x);
    bounds.right = std::max(bounds.right, v.x);
    bounds.bottom = std::min(bounds.bottom, v.y);
    bounds.top = std::max(bounds.top, v.y);
  }
  return bounds;
}

// Each test gets its own scene, canvas root and batch, while the font atlas is loaded once and
// shared by the whole suite. Tests hang elements under the root, call Build, and read the shapes
// and vertices back from the batch.
class InterfaceBatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font_ = std::make_unique<Gl::FontAtlas>(Gl::FontAtlas::FromFile(Gl::LocateDejaVuSansBold()));
  }
  static void TearDownTestSuite() { font_.reset(); }

  // Both anchors sit on the same point, so `size` is the element's full size and `position` its
  // pivot's offset from that point of the parent. A null parent puts it directly under the canvas
  // root.
  Engine::GameObject* Element(const std::string& name, Engine::GameObject* parent, Vector2 anchor, Vector2 position,
                              Vector2 size) {
    Engine::GameObject* object = scene.CreateGameObject(name, parent ? &parent->GetTransform() : &root->GetTransform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
  }

  // Returns the image so that a test can go on to set its colour, fill or enabled state.
  Engine::UI::Image* Picture(Engine::GameObject* object, const std::string& sprite = "Panel") {
    auto* image = object->AddComponent<Engine::UI::Image>();
    image->sprite = sprite;
    return image;
  }

  // The screen is 720 by 1280, from which the expected positions below are worked out. Each call
  // replaces what the batch held before, and without a font labels draw nothing.
  void Build(const Gl::FontAtlas* font = nullptr) { batch.Build(*root, Engine::UI::ScaleFor(720.0f, 1280.0f), font); }

  static std::unique_ptr<Gl::FontAtlas> font_;
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  // Members are built in the order they are declared: the scene takes the three services above it,
  // and the root below is made by the scene. Moving any of them would use an object before it is
  // built.
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  Engine::GameObject* root = scene.CreateGameObject("Canvas");
  InterfaceBatch batch;
};

std::unique_ptr<Gl::FontAtlas> InterfaceBatchTest::font_;

TEST_F(InterfaceBatchTest, PlacesAPanelWhereItsRectIsAndKeepsItsEdgeInsideTheQuad) {
  // Anchored to the middle of the top edge, (360, 1280), and moved down by 200, so the centre lies
  // at (360, 1080) with y counted upwards.
  Engine::GameObject* panel = Element("Panel", nullptr, {0.5f, 1.0f}, {0.0f, -200.0f}, {400.0f, 100.0f});
  Picture(panel)->color = {0.2f, 0.4f, 0.6f, 0.8f};
  Build();

  ASSERT_EQ(batch.QuadCount(), 1);
  const PlacedShape& shape = batch.Shapes()[0];
  EXPECT_FLOAT_EQ(shape.center.x, 360.0f);
  EXPECT_FLOAT_EQ(shape.center.y, 1080.0f);
  EXPECT_FLOAT_EQ(shape.halfSize.x, 200.0f);
  EXPECT_FLOAT_EQ(shape.halfSize.y, 50.0f);
  // The shape's measures travel with the vertices: the first parameter is half the width, the
  // third the corner radius.
  const Gl::InterfaceVertex& corner = batch.Vertices()[0];
  EXPECT_FLOAT_EQ(corner.a, 0.8f);
  EXPECT_FLOAT_EQ(corner.params[0], 200.0f);
  EXPECT_FLOAT_EQ(corner.params[2], 32.0f);  // the panel's corner radius
  // The quad reaches a little past the shape so its smoothed edge is not cut off.
  const Bounds bounds = BoundsOf(batch, 0, 1);
  // The shape's own left edge is at 360 - 200 = 160 and its top at 1080 + 50 = 1130. The quad has
  // to pass both, on the left by less than 5.
  EXPECT_LT(bounds.left, 160.0f);
  EXPECT_GT(bounds.left, 155.0f);
  EXPECT_GT(bounds.top, 1130.0f);
}

TEST_F(InterfaceBatchTest, HiddenAndTransparentPartsDrawNothingAndGroupsFadeTheirChildren) {
  Engine::GameObject* hidden = Element("Hidden", nullptr, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
  Picture(hidden);
  Picture(Element("Under Hidden", hidden, {0.5f, 0.5f}, {}, {50.0f, 50.0f}));
  // Only the parent is switched off; the child under it has to vanish as well.
  hidden->SetActive(false);

  Engine::GameObject* faded = Element("Faded Window", nullptr, {0.5f, 0.5f}, {}, {300.0f, 300.0f});
  faded->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
  Engine::GameObject* inner = Element("Inner", faded, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
  // Nested groups multiply: 0.5 × 0.5 = 0.25, and the picture's own 0.8 brings the drawn alpha to
  // 0.2.
  inner->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
  Picture(inner)->color = {1.0f, 1.0f, 1.0f, 0.8f};

  Engine::GameObject* gone = Element("Gone Window", nullptr, {0.5f, 0.5f}, {}, {300.0f, 300.0f});
  gone->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.0f);
  Picture(Element("Under Gone", gone, {0.5f, 0.5f}, {}, {100.0f, 100.0f}));

  Engine::GameObject* switchedOff = Element("Switched Off", nullptr, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
  // Here the object stays active and only its image is disabled.
  Picture(switchedOff)->SetEnabled(false);
  Build();

  // Of all the pictures above, only the one on "Inner" may be left.
  ASSERT_EQ(batch.QuadCount(), 1);
  EXPECT_FLOAT_EQ(batch.Vertices()[0].a, 0.8f * 0.25f);
}

TEST_F(InterfaceBatchTest, ScaleResizesAnObjectAndItsChildrenAboutItsPivot) {
  Engine::GameObject* counter = Element("Counter", nullptr, {0.0f, 0.0f}, {200.0f, 200.0f}, {100.0f, 100.0f});
  // With the pivot in the lower-left corner, the panel grows up and to the right only: 100 doubled
  // to 200 spans 200 to 400, which puts its centre at 300.
  counter->GetComponent<RectTransform>()->pivot = {0.0f, 0.0f};
  counter->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  Picture(counter);
  // The dot is anchored to the panel's far corner, 200 + 2 × 100 = 400 on both axes. Its size of
  // 10 doubles to 20, a half size of 10.
  Picture(Element("Dot", counter, {1.0f, 1.0f}, {}, {10.0f, 10.0f}), "Circle");
  Build();

  ASSERT_EQ(batch.Shapes().size(), 2u);
  // The pivot, the lower-left corner at (200, 200), stays put while the panel doubles.
  EXPECT_FLOAT_EQ(batch.Shapes()[0].center.x, 300.0f);
  EXPECT_FLOAT_EQ(batch.Shapes()[0].center.y, 300.0f);
  EXPECT_FLOAT_EQ(batch.Shapes()[0].halfSize.x, 100.0f);
  // The child at the upper-right corner moves and grows with it.
  EXPECT_FLOAT_EQ(batch.Shapes()[1].center.x, 400.0f);
  EXPECT_FLOAT_EQ(batch.Shapes()[1].center.y, 400.0f);
  EXPECT_FLOAT_EQ(batch.Shapes()[1].halfSize.x, 10.0f);
}

TEST_F(InterfaceBatchTest, BarsFillFromTheLeftUpToTheirValue) {
  struct Case {
    float value;
    std::size_t shapes;
    float fillWidth;
  };
  // A 400 × 40 bar: its rounded fill is never narrower than it is tall, and empty draws no fill.
  for (const Case& c : {Case{0.0f, 1, 0.0f}, Case{0.5f, 2, 40.0f + 360.0f * 0.5f}, Case{1.0f, 2, 400.0f}}) {
    SCOPED_TRACE(c.value);
    Engine::GameObject* bar = Element("Bar", nullptr, {0.0f, 0.0f}, {300.0f, 100.0f}, {400.0f, 40.0f});
    auto* slider = bar->AddComponent<Engine::UI::Slider>();
    slider->SetMaxValue(10.0f);
    // With a maximum of 10, a case of 0.5 sets the value to 5; the bar has to fill by the share,
    // not by the raw value.
    slider->SetValue(c.value * 10.0f);
    slider->fillColor = {1.0f, 0.0f, 0.0f, 1.0f};
    Build();
    ASSERT_EQ(batch.Shapes().size(), c.shapes);
    EXPECT_FLOAT_EQ(batch.Shapes()[0].halfSize.x, 200.0f);  // the track
    if (c.shapes == 2) {
      const PlacedShape& fill = batch.Shapes()[1];
      EXPECT_FLOAT_EQ(fill.halfSize.x * 2.0f, c.fillWidth);
      // The bar is 400 wide about x = 300, so its left end is at 100.
      EXPECT_FLOAT_EQ(fill.center.x - fill.halfSize.x, 100.0f);  // the left ends line up
      EXPECT_EQ(fill.color, slider->fillColor);
    }
    // The bar has to be gone before the next case builds, or the shape count would include both.
    // The frame gives the scene its turn to finish the removal.
    scene.Destroy(bar);
    scene.Frame(0.01f);
  }
}

TEST_F(InterfaceBatchTest, ImageFillAmountShortensItFromTheRight) {
  // Centred on x = 100 and 200 wide, the gauge starts at 0. A quarter of it runs from 0 to 50, so
  // its centre moves to 25 while the left end stays.
  Engine::GameObject* gauge = Element("Gauge", nullptr, {0.0f, 0.0f}, {100.0f, 100.0f}, {200.0f, 20.0f});
  Picture(gauge, "")->SetFillAmount(0.25f);
  Build();
  ASSERT_EQ(batch.Shapes().size(), 1u);
  EXPECT_FLOAT_EQ(batch.Shapes()[0].halfSize.x * 2.0f, 50.0f);
  EXPECT_FLOAT_EQ(batch.Shapes()[0].center.x, 25.0f);

  gauge->GetComponent<Engine::UI::Image>()->SetFillAmount(0.0f);
  // An amount of zero drops the quad altogether rather than leaving one of no width.
  Build();
  EXPECT_EQ(batch.QuadCount(), 0);
}

TEST_F(InterfaceBatchTest, LabelsAreCentredInTheirRectWithTheirShadowDrawnFirst) {
  Engine::GameObject* object = Element("Title", nullptr, {0.5f, 0.5f}, {0.0f, 100.0f}, {600.0f, 120.0f});
  auto* label = object->AddComponent<Engine::UI::Label>();
  label->SetText("Level <color=#FF0000>7</color>");
  label->fontSize = 80.0f;
  label->color = {1.0f, 1.0f, 1.0f, 1.0f};
  Build(font_.get());

  const int letters = 6;  // "Level" and "7"; the space draws nothing
  // Each letter is drawn twice. All the shadow quads come first, 0 to 5, then the letters
  // themselves, 6 to 11, so no shadow can cover a neighbouring letter.
  ASSERT_EQ(batch.QuadCount(), 2 * letters);
  const Bounds shadow = BoundsOf(batch, 0, letters);
  const Bounds text = BoundsOf(batch, letters, letters);
  EXPECT_NEAR((text.left + text.right) * 0.5f, 360.0f, 2.0f);
  // The rect's centre is at 640 + 100 = 740. The tolerance is wider than across, because the
  // bounds follow the letters' own shapes and not the line's height.
  EXPECT_NEAR((text.bottom + text.top) * 0.5f, 740.0f, 12.0f);
  EXPECT_GT(text.right - text.left, 150.0f);
  EXPECT_LT(text.right - text.left, 400.0f);
  EXPECT_LT(shadow.top, text.top);  // dropped below the letters
  EXPECT_EQ(batch.Vertices()[0].kind, Gl::kGlyphKind);
  // The first quad is a shadow: black and less than half opaque, although the label itself is
  // opaque white.
  EXPECT_LT(batch.Vertices()[0].a, 0.5f);
  EXPECT_FLOAT_EQ(batch.Vertices()[0].r, 0.0f);
  // The tagged digit is red, the rest the label's white.
  const Gl::InterfaceVertex& first = batch.Vertices()[static_cast<std::size_t>(letters) * 4];
  // The digit is the last of the twelve quads, so its first vertex is 11 × 4 = 44.
  const Gl::InterfaceVertex& digit = batch.Vertices()[static_cast<std::size_t>(2 * letters - 1) * 4];
  EXPECT_FLOAT_EQ(first.g, 1.0f);
  EXPECT_FLOAT_EQ(digit.r, 1.0f);
  EXPECT_FLOAT_EQ(digit.g, 0.0f);

  label->dropShadow = false;
  label->alignment = Engine::UI::TextAlignment::Left;
  Build(font_.get());
  ASSERT_EQ(batch.QuadCount(), letters);
  // The rect is 600 wide about x = 360, so its left edge is at 60. The slack allows for the gap a
  // glyph keeps before its ink.
  EXPECT_NEAR(BoundsOf(batch, 0, letters).left, 60.0f, 8.0f);

  Build(nullptr);
  EXPECT_EQ(batch.QuadCount(), 0);
}

TEST_F(InterfaceBatchTest, TextTooWideForItsRectShrinksToFitAndShortTextKeepsItsSize) {
  Engine::GameObject* circle = Element("Circle", nullptr, {0.5f, 0.5f}, {}, {82.0f, 100.0f});
  auto* label = circle->AddComponent<Engine::UI::Label>();
  label->fontSize = 46.0f;
  label->dropShadow = false;
  label->SetText("7");
  Build(font_.get());
  // The bounds are copied out now, because the next Build replaces the vertices they come from.
  const Bounds digit = BoundsOf(batch, 0, 1);

  label->SetText("10000");
  Build(font_.get());
  ASSERT_EQ(batch.QuadCount(), 5);
  const Bounds number = BoundsOf(batch, 0, 5);
  // The rect is 82 wide about x = 360, which leaves 319 to 401, with half a unit of slack on
  // either side.
  EXPECT_GE(number.left, 360.0f - 41.0f - 0.5f);
  EXPECT_LE(number.right, 360.0f + 41.0f + 0.5f);
  EXPECT_GT(number.right - number.left, 70.0f);  // it fills the width it has
  // The digits are drawn smaller than the single one, which kept the label's size.
  EXPECT_LT(BoundsOf(batch, 1, 1).top - BoundsOf(batch, 1, 1).bottom, (digit.top - digit.bottom) * 0.9f);
}

TEST_F(InterfaceBatchTest, ChildrenAreDrawnAfterTheirParentInChildOrder) {
  Engine::GameObject* window = Element("Window", nullptr, {0.5f, 0.5f}, {}, {400.0f, 400.0f});
  Picture(window)->color = {0.1f, 0.0f, 0.0f, 1.0f};
  Picture(Element("First", window, {0.5f, 0.5f}, {}, {10.0f, 10.0f}))->color = {0.2f, 0.0f, 0.0f, 1.0f};
  Picture(Element("Second", window, {0.5f, 0.5f}, {}, {10.0f, 10.0f}))->color = {0.3f, 0.0f, 0.0f, 1.0f};
  // "Beside" is a sibling of the window, so it comes after the window and both its children.
  Picture(Element("Beside", nullptr, {0.5f, 0.5f}, {}, {10.0f, 10.0f}))->color = {0.4f, 0.0f, 0.0f, 1.0f};
  Build();
  ASSERT_EQ(batch.Shapes().size(), 4u);
  // Red was set in steps of 0.1 in the expected order, so each shape's colour tells its place in
  // the list.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(batch.Shapes()[i].color.r, 0.1f * static_cast<float>(i + 1));
}

}  // namespace
