// Sprites as shapes: panels stretch, icons keep their shape inside their rect, tints multiply.

#include "platform/gl/interface_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/scene_values.h"

namespace {

using Engine::UI::Rect;
using Gl::PlacedShape;

// The icon test checks only the names listed here, so a new icon has to be added to be covered.
// Panels are left out because they stretch instead of keeping to a square.
constexpr const char* kIcons[] = {"Circle", "Ring",  "Coin",     "Settings", "Pause",    "Play",  "Star",
                                  "Skull",  "Sound", "SoundOff", "Vibro",    "VibroOff", "Close", "Check"};

TEST(InterfaceShapes, PanelsStretchOverTheirWholeRect) {
  struct Case {
    const char* sprite;
    float radius;
  };
  // The expected values follow from this rect: centre 100 + 300 / 2 = 250 and 200 + 40 / 2 = 220,
  // half sizes 150 and 20. Half the height, 20, is also the largest radius.
  const Rect rect{100.0f, 200.0f, 300.0f, 40.0f};
  for (const Case& c : {Case{"", 0.0f}, Case{"Panel", 20.0f}, Case{"Pill", 20.0f}}) {
    SCOPED_TRACE(c.sprite);
    std::vector<PlacedShape> shapes;
    Gl::AppendSpriteShapes(c.sprite, rect, Engine::Color::White(), shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].kind, Gl::ShapeKind::Box);
    EXPECT_FLOAT_EQ(shapes[0].center.x, 250.0f);
    EXPECT_FLOAT_EQ(shapes[0].center.y, 220.0f);
    EXPECT_FLOAT_EQ(shapes[0].halfSize.x, 150.0f);
    EXPECT_FLOAT_EQ(shapes[0].halfSize.y, 20.0f);
    // A panel's corners never round past half its height.
    EXPECT_FLOAT_EQ(shapes[0].radius, c.radius);
  }
}

TEST(InterfaceShapes, EveryIconStaysInsideTheSquareCentredInItsRect) {
  // A wide rect: icons take the 100 × 100 square in its middle.
  const Rect rect{0.0f, 0.0f, 300.0f, 100.0f};
  for (const char* name : kIcons) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Gl::IsKnownSprite(name));
    std::vector<PlacedShape> shapes;
    Gl::AppendSpriteShapes(name, rect, Engine::Color::White(), shapes);
    ASSERT_FALSE(shapes.empty());
    for (const PlacedShape& shape : shapes) {
      // The half extents of the shape's box once rotated.
      const float radians = shape.rotation * 3.14159265f / 180.0f;
      // Absolute values keep both terms adding up in every quadrant. Half sizes of 30 and 10
      // turned by 90 degrees reach about 10 across and 30 up.
      const float c = std::fabs(std::cos(radians));
      const float s = std::fabs(std::sin(radians));
      const float reachX = shape.halfSize.x * c + shape.halfSize.y * s;
      const float reachY = shape.halfSize.x * s + shape.halfSize.y * c;
      // The square spans x from (300 - 100) / 2 = 100 to 200 and y from 0 to 100; a shape may pass
      // each side by one unit.
      EXPECT_GE(shape.center.x - reachX, 100.0f - 1.0f);
      EXPECT_LE(shape.center.x + reachX, 200.0f + 1.0f);
      EXPECT_GE(shape.center.y - reachY, -1.0f);
      EXPECT_LE(shape.center.y + reachY, 101.0f);
      EXPECT_GT(shape.color.a, 0.0f);
    }
  }
}

TEST(InterfaceShapes, EveryFlagOfTheSceneFillsItsRectangle) {
  const Rect rect{10.0f, 20.0f, 48.0f, 32.0f};
  for (const char* code : SceneValues::kFlagCodes) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(Gl::IsKnownSprite(code));
    std::vector<PlacedShape> shapes;
    Gl::AppendSpriteShapes(code, rect, Engine::Color::White(), shapes);
    ASSERT_FALSE(shapes.empty());
    // Sums the areas of the parts, each 2 * halfSize.x wide and 2 * halfSize.y high. For this rect
    // the sum has to reach 48 * 32 = 1536, less a little for rounding.
    float covered = 0.0f;
    for (const PlacedShape& shape : shapes) {
      // Flag parts are measured without their rotation, unlike the icons, and the small slack only
      // absorbs float rounding.
      EXPECT_GE(shape.center.x - shape.halfSize.x, rect.x - 1e-3f);
      EXPECT_LE(shape.center.x + shape.halfSize.x, rect.XMax() + 1e-3f);
      EXPECT_GE(shape.center.y - shape.halfSize.y, rect.y - 1e-3f);
      EXPECT_LE(shape.center.y + shape.halfSize.y, rect.YMax() + 1e-3f);
      covered += 4.0f * shape.halfSize.x * shape.halfSize.y;
    }
    EXPECT_GE(covered, rect.width * rect.height - 1e-2f);  // no gap in the field
  }
}

TEST(InterfaceShapes, TheTintMultipliesEveryPartAndUnknownOrEmptyRectsDrawNothing) {
  std::vector<PlacedShape> shapes;
  // Only green and alpha are halved, so the same sprite drawn in white serves as the reference:
  // every part must have exactly half of both.
  Gl::AppendSpriteShapes("Coin", {0.0f, 0.0f, 50.0f, 50.0f}, {1.0f, 0.5f, 1.0f, 0.5f}, shapes);
  std::vector<PlacedShape> plain;
  Gl::AppendSpriteShapes("Coin", {0.0f, 0.0f, 50.0f, 50.0f}, Engine::Color::White(), plain);
  // Parts are compared by index, which needs both lists to be equally long.
  ASSERT_EQ(shapes.size(), plain.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_FLOAT_EQ(shapes[i].color.g, plain[i].color.g * 0.5f);
    EXPECT_FLOAT_EQ(shapes[i].color.a, plain[i].color.a * 0.5f);
  }

  // The calls append, so the coin's parts must go first. The list then stays empty only if neither
  // the unknown name nor the known panel of zero width adds anything.
  shapes.clear();
  Gl::AppendSpriteShapes("Cion", {0.0f, 0.0f, 50.0f, 50.0f}, Engine::Color::White(), shapes);
  Gl::AppendSpriteShapes("Panel", {0.0f, 0.0f, 0.0f, 50.0f}, Engine::Color::White(), shapes);
  EXPECT_TRUE(shapes.empty());
  EXPECT_FALSE(Gl::IsKnownSprite("Cion"));
}

}  // namespace
