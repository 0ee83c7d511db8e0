// The colours' symbols as the renderer draws them in a real GL context (offscreen when there is no
// display), on a block and on the character in each of the game's six colours: in grey, what a
// symbol's dark edge encloses is lighter than the colour and has the outline of the shape its
// colour's place stands for, and the six outlines differ from one another.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine_test_support.h"
#include "engine/mesh_renderer.h"
#include "game/block_size.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "scene/palette.h"
#include "scene/scene_values.h"
#include "support/test_window.h"

namespace {

constexpr int kWindowSize = 320;
constexpr int kGrid = 24;  // cells across a symbol's bounding box, for comparing outlines

// Inside a shape, at (x, y) from -1 to 1 across its bounding box, y up.
using Outline = std::function<bool(float, float)>;

// A five-pointed star, tip up, its inner corners at half the reach of its points, fitted to its box.
bool InStar(float x, float y) {
  constexpr float kPi = 3.14159265f;
  constexpr float kHalfWidth = 0.95106f;  // sin 72°
  constexpr float kBottom = -0.80902f;    // cos 144°
  const float px = x * kHalfWidth;
  const float py = kBottom + (y + 1.0f) * 0.5f * (1.0f - kBottom);
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    const auto corner = [&](int k, float& cx, float& cy) {
      const float radius = k % 2 == 0 ? 1.0f : 0.5f;
      const float angle = static_cast<float>(k) * kPi / 5.0f;
      cx = radius * std::sin(angle);
      cy = radius * std::cos(angle);
    };
    float xi, yi, xj, yj;
    corner(i, xi, yi);
    corner(j, xj, yj);
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// The shapes the six places of the palette stand for, in their order.
const std::array<std::pair<const char*, Outline>, 6> kShapes{{
    {"circle", [](float x, float y) { return x * x + y * y <= 1.0f; }},
    {"triangle", [](float x, float y) { return std::fabs(x) <= (1.0f - y) * 0.5f; }},
    {"square", [](float, float) { return true; }},
    {"diamond", [](float x, float y) { return std::fabs(x) + std::fabs(y) <= 1.0f; }},
    {"star", InStar},
    {"cross", [](float x, float y) { return std::fabs(x) <= 1.0f / 3.0f || std::fabs(y) <= 1.0f / 3.0f; }},
}};

// A symbol's pixels fitted to a grid over their bounding box, so that outlines of any size compare.
using Cells = std::array<bool, kGrid * kGrid>;

float Overlap(const Cells& a, const Cells& b) {
  int both = 0;
  int either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i] ? 1 : 0;
    either += a[i] || b[i] ? 1 : 0;
  }
  return either == 0 ? 0.0f : static_cast<float>(both) / static_cast<float>(either);
}

Cells CellsOf(const Outline& outline) {
  Cells cells{};
  for (int row = 0; row < kGrid; ++row) {
    for (int column = 0; column < kGrid; ++column) {
      const float x = (static_cast<float>(column) + 0.5f) / kGrid * 2.0f - 1.0f;
      const float y = (static_cast<float>(row) + 0.5f) / kGrid * 2.0f - 1.0f;
      cells[static_cast<std::size_t>(row * kGrid + column)] = outline(x, y);
    }
  }
  return cells;
}

// A symbol as drawn: what its dark edge encloses, and how much lighter, in grey, it is inside.
struct Symbol {
  Cells cells{};
  int area = 0;
  float lightening = 0.0f;
  int width = 0;
  int height = 0;
};

class RenderMarksTest : public EngineTest::SceneTest {
 protected:
  void SetUp() override {
    OpenTestWindow(window, kWindowSize, kWindowSize);
    if (HasFatalFailure()) return;
    renderer = std::make_unique<Gl::Renderer>(nullptr);
    // A narrow view from as far as the game's camera stands, so that the symbols are large.
    scene.CreateGameObject("Camera")->AddComponent<Engine::Camera>()->fieldOfView = 12.0f;
    shape = scene.CreateGameObject("Shape")->AddComponent<Engine::MeshRenderer>();
  }

  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  // The picture in grey, from the bottom row up.
  std::vector<float> Grey() {
    renderer->Draw(scene, kWindowSize, kWindowSize);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kWindowSize * kWindowSize * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowSize, kWindowSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<float> grey(static_cast<std::size_t>(kWindowSize * kWindowSize));
    for (std::size_t i = 0; i < grey.size(); ++i) {
      grey[i] = (0.299f * rgba[i * 4] + 0.587f * rgba[i * 4 + 1] + 0.114f * rgba[i * 4 + 2]) / 255.0f;
    }
    return grey;
  }

  // The shape drawn in a colour without its symbol and with it: the symbol is what the pixels it
  // darkens enclose, the pixels no path from the picture's edge reaches without crossing one.
  Symbol Compare(const Engine::MaterialPtr& plain, const Engine::MaterialPtr& marked) {
    shape->material = plain;
    const std::vector<float> without = Grey();
    shape->material = marked;
    const std::vector<float> with = Grey();
    const auto index = [](int x, int y) { return static_cast<std::size_t>(y * kWindowSize + x); };
    std::vector<bool> outside(with.size(), false);
    std::vector<std::pair<int, int>> next;
    const auto reach = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= kWindowSize || y >= kWindowSize || outside[index(x, y)]) return;
      if (with[index(x, y)] - without[index(x, y)] < -kChange) return;  // the dark edge
      outside[index(x, y)] = true;
      next.emplace_back(x, y);
    };
    for (int i = 0; i < kWindowSize; ++i) {
      reach(i, 0);
      reach(i, kWindowSize - 1);
      reach(0, i);
      reach(kWindowSize - 1, i);
    }
    while (!next.empty()) {
      const auto [x, y] = next.back();
      next.pop_back();
      reach(x + 1, y);
      reach(x - 1, y);
      reach(x, y + 1);
      reach(x, y - 1);
    }
    const auto inside = [&](int x, int y) {
      return !outside[index(x, y)] && with[index(x, y)] - without[index(x, y)] >= -kChange;
    };
    Symbol symbol;
    int left = kWindowSize, right = -1, bottom = kWindowSize, top = -1;
    for (int y = 0; y < kWindowSize; ++y) {
      for (int x = 0; x < kWindowSize; ++x) {
        if (!inside(x, y)) continue;
        ++symbol.area;
        symbol.lightening += with[index(x, y)] - without[index(x, y)];
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
      }
    }
    if (symbol.area == 0) return symbol;
    symbol.lightening /= static_cast<float>(symbol.area);
    symbol.width = right - left + 1;
    symbol.height = top - bottom + 1;
    for (int row = 0; row < kGrid; ++row) {
      for (int column = 0; column < kGrid; ++column) {
        symbol.cells[static_cast<std::size_t>(row * kGrid + column)] = inside(
            left + (column * 2 + 1) * symbol.width / (kGrid * 2), bottom + (row * 2 + 1) * symbol.height / (kGrid * 2));
      }
    }
    return symbol;
  }

  // Each colour's symbol on the shape, taken as `material` picks a colour's material.
  void ExpectSixSymbols(Engine::MaterialPtr LayerCake::*material, int smallestSide) {
    const Palette plain = MakePalette(0, false);
    const Palette marked = MakePalette(0, true);
    ASSERT_EQ(marked.colours.size(), kShapes.size());
    std::vector<Cells> drawn;
    for (std::size_t slot = 0; slot < kShapes.size(); ++slot) {
      SCOPED_TRACE(std::string(SceneValues::kBlockColours[slot].name) + ", a " + kShapes[slot].first);
      const Symbol symbol = Compare((*plain.colours[slot]).*material, (*marked.colours[slot]).*material);
      ASSERT_GE(std::min(symbol.width, symbol.height), smallestSide) << "too small to read, or no dark edge";
      EXPECT_GT(symbol.lightening, 0.05f) << "not light";
      // Its outline is the shape's, and no other shape's comes as near.
      float own = 0.0f;
      float nearestOther = 0.0f;
      std::string nearestName;
      for (std::size_t other = 0; other < kShapes.size(); ++other) {
        const float overlap = Overlap(symbol.cells, CellsOf(kShapes[other].second));
        if (other == slot) {
          own = overlap;
        } else if (overlap > nearestOther) {
          nearestOther = overlap;
          nearestName = kShapes[other].first;
        }
      }
      EXPECT_GT(own, 0.8f);
      EXPECT_GT(own, nearestOther + 0.1f) << "as near a " << nearestName;
      drawn.push_back(symbol.cells);
    }
    for (std::size_t a = 0; a < drawn.size(); ++a) {
      for (std::size_t b = a + 1; b < drawn.size(); ++b) {
        // A circle fills its box nearly as a square does: the corners tell them apart.
        EXPECT_LT(Overlap(drawn[a], drawn[b]), 0.85f) << kShapes[a].first << " and " << kShapes[b].first;
      }
    }
  }

  // How much darker, in grey, a pixel of a symbol's edge is than without it.
  static constexpr float kChange = 0.08f;
  // Where the camera looks, this far away.
  static Engine::Vector3 InView(float distance) {
    const Engine::Vector3 direction{0.0f, -0.32f, 1.0f};
    return direction * (distance / direction.Magnitude());
  }

  std::unique_ptr<Sdl::Window> window;
  std::unique_ptr<Gl::Renderer> renderer;
  Engine::MeshRenderer* shape = nullptr;
};

TEST_F(RenderMarksTest, EachColourShowsItsOwnSymbolOnABlocksFace) {
  shape->shape = Engine::MeshShape::RoundedBox;
  shape->size = {kBlockWidth, kBlockDrawnHeight, kBlockWidth};
  shape->gloss = 0.25f;
  // The middle of the view on the block's face towards the eye, left of its middle (where the
  // first of its two symbols is): the other one is out of the picture.
  shape->GetTransform().SetPosition(InView(6.0f) + Engine::Vector3{kBlockWidth * 0.3f, 0.0f, kBlockWidth * 0.5f});
  ExpectSixSymbols(&LayerCake::MaterialForBlock, 30);
}

TEST_F(RenderMarksTest, EachColourShowsItsOwnSymbolOnTheCharacter) {
  shape->shape = Engine::MeshShape::Ball;
  const float radius = SceneValues::kCharacterRadius;
  shape->size = {radius, radius, radius};
  shape->gloss = 1.0f;
  shape->rim = {255, 255, 255, 235};
  shape->GetTransform().SetPosition(InView(6.0f));
  ExpectSixSymbols(&LayerCake::MaterialForPlayer, 24);
}

}  // namespace
