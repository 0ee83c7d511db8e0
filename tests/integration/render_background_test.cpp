// The renderer in a real GL context (offscreen when there is no display): the background follows
// the window's size and the sky's colours, and a rising skyline lifts the picture it keeps; a ball is round with a
// smoothed edge, meets a slab where its surface does, and its outline shows at its edge.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine_test_support.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "support/test_window.h"

namespace {

constexpr int kWindowSize = 160;
constexpr Engine::Color kSkyBlue{0.2f, 0.5f, 1.0f, 1.0f};
constexpr Engine::Color kYellow{1.0f, 0.85f, 0.0f, 1.0f};

struct Pixel {
  int r, g, b;
};

class RenderBackgroundTest : public EngineTest::SceneTest {
 protected:
  void SetUp() override {
    OpenTestWindow(window, kWindowSize, kWindowSize);
    if (HasFatalFailure()) return;
    renderer = std::make_unique<Gl::Renderer>(nullptr);
    scene.CreateGameObject("Camera")->AddComponent<Engine::Camera>();
    auto* sky = scene.CreateGameObject("Sky")->AddComponent<Engine::MeshRenderer>();
    sky->shape = Engine::MeshShape::Sky;
    sky->material = skyMaterial;
    PaintSky(kSkyBlue, kSkyBlue);
  }

  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  void PaintSky(Engine::Color top, Engine::Color bottom) {
    skyMaterial->SetColor("_Color1", top);
    skyMaterial->SetColor("_Color2", bottom);
  }

  // What the renderer drew at (x, y), counted from the bottom left.
  static Pixel At(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }

  Engine::MeshRenderer& AddBall(Engine::Color color, float radius) {
    auto* ball = scene.CreateGameObject("Ball")->AddComponent<Engine::MeshRenderer>();
    ball->shape = Engine::MeshShape::Ball;
    ball->material = std::make_shared<Engine::Material>("Ball", color);
    ball->size = {radius, radius, radius};
    ball->GetTransform().SetPosition(kInMiddleOfView);
    return *ball;
  }

  // A point the camera sees in the middle of the view, six units away.
  const Engine::Vector3 kInMiddleOfView = Engine::Vector3{0.0f, -0.32f, 1.0f} * 6.0f;
  Engine::MaterialPtr skyMaterial = std::make_shared<Engine::Material>("Sky", Engine::Color::White());
  std::unique_ptr<Sdl::Window> window;
  std::unique_ptr<Gl::Renderer> renderer;
};

TEST_F(RenderBackgroundTest, TheBackgroundIsDrawnAnewWhenTheWindowsSizeOrTheSkysColoursChange) {
  renderer->Draw(scene, 150, 60);
  Pixel corner = At(149, 59);
  EXPECT_GT(corner.b, 230);
  EXPECT_LT(corner.r, 70);
  // Taller than before: the top rows are sky too, not what lay beyond the old picture.
  renderer->Draw(scene, 60, 150);
  corner = At(59, 149);
  EXPECT_GT(corner.b, 230) << "the old background was kept after a resize";
  EXPECT_LT(corner.r, 70);
  // The same size in another colour scheme.
  PaintSky(kYellow, kYellow);
  renderer->Draw(scene, 60, 150);
  corner = At(59, 149);
  EXPECT_GT(corner.r, 230) << "the old background was kept after the sky changed";
  EXPECT_LT(corner.b, 30);
}

TEST_F(RenderBackgroundTest, ARisingSkylineIsTheSamePictureLiftedAndItsBuildingsGoOnDownBelowIt) {
  // A yellow building far ahead, as wide as the view, its top level with the eye.
  Engine::GameObject* skyline = scene.CreateGameObject("Skyline");
  auto* building = scene.CreateGameObject("Building", &skyline->GetTransform())->AddComponent<Engine::MeshRenderer>();
  building->shape = Engine::MeshShape::CappedBlock;
  building->material = std::make_shared<Engine::Material>("Buildings", kYellow);
  building->material->SetColor("_Color", kYellow);
  building->material->SetColor("_HColor", kYellow);
  building->size = {100.0f, 20.0f, 2.0f};
  building->GetTransform().SetLocalPosition({0.0f, -10.0f, 30.0f});
  const auto isBuilding = [](Pixel p) { return p.r > 110 && p.b < 120; };
  const auto isSky = [](Pixel p) { return p.b > 200 && p.r < 100; };
  renderer->Draw(scene, kWindowSize, kWindowSize);
  EXPECT_TRUE(isBuilding(At(80, 40)));
  EXPECT_TRUE(isSky(At(80, 100)));
  EXPECT_TRUE(isSky(At(80, 150)));
  const int drawn = renderer->BackgroundDrawCount();
  // Risen by a fifth of the view's height at its distance: its top passes the row 100.
  skyline->GetTransform().SetLocalPosition({0.0f, 7.0f, 0.0f});
  renderer->Draw(scene, kWindowSize, kWindowSize);
  EXPECT_TRUE(isBuilding(At(80, 100)));
  EXPECT_TRUE(isSky(At(80, 150)));
  // Risen far above the view: its body fills it, down to the bottom row.
  skyline->GetTransform().SetLocalPosition({0.0f, 200.0f, 0.0f});
  renderer->Draw(scene, kWindowSize, kWindowSize);
  for (const int row : {0, 40, 100, 150}) EXPECT_TRUE(isBuilding(At(80, row))) << "row " << row;
  EXPECT_EQ(renderer->BackgroundDrawCount(), drawn) << "the skyline was drawn again to rise";
  // Its colour is another picture.
  building->material->SetColor("_Color", kSkyBlue);
  renderer->Draw(scene, kWindowSize, kWindowSize);
  EXPECT_EQ(renderer->BackgroundDrawCount(), drawn + 1);
}

TEST_F(RenderBackgroundTest, ABallsOutlineShowsAtItsEdgeOnlyWhereItHasOne) {
  // A yellow ball before a yellow sky, in the middle of the view: its own colour hides it.
  PaintSky(kYellow, kYellow);
  Engine::MeshRenderer* ball = &AddBall(kYellow, 1.0f);
  struct Case {
    Engine::Color32 rim;
    bool outlined;
  };
  for (const Case& c : {Case{{255, 255, 255, 235}, true}, Case{{255, 255, 255, 0}, false}}) {
    SCOPED_TRACE(c.outlined ? "outlined" : "plain");
    ball->rim = c.rim;
    renderer->Draw(scene, kWindowSize, kWindowSize);
    // Along the middle row from the left: the sky, then the ball's edge.
    const int row = kWindowSize / 2;
    int edge = 0;
    while (edge < kWindowSize / 2 && At(edge, row).b < 60) ++edge;
    int whitest = 0;
    for (int x = edge; x < edge + 4; ++x) whitest = std::max(whitest, At(x, row).b);
    if (c.outlined) {
      ASSERT_LT(edge, kWindowSize / 2) << "no edge";
      EXPECT_GT(whitest, 170);
    } else {
      EXPECT_LT(whitest, 120);
    }
    // Its middle keeps the ball's own colour.
    EXPECT_LT(At(kWindowSize / 2, row).b, 90);
  }
}

TEST_F(RenderBackgroundTest, ABallIsRoundWithASmoothEdgeAndMeetsASlabWhereItsSurfaceDoes) {
  AddBall(kYellow, 1.0f);
  renderer->Draw(scene, kWindowSize, kWindowSize);
  const int middle = kWindowSize / 2;
  // The ball's width on a row, in pixels, counting a partly covered pixel by how much it is yellow.
  auto widthAt = [&](int row) {
    float width = 0.0f;
    for (int x = 0; x < kWindowSize; ++x) {
      width += static_cast<float>(std::clamp(255 - At(x, row).b, 0, 255)) / 255.0f;
    }
    return width;
  };
  const float diameter = widthAt(middle);
  ASSERT_GT(diameter, 20.0f);
  for (float height : {0.4f, 0.7f, 0.9f}) {
    SCOPED_TRACE("at " + std::to_string(height) + " of the radius");
    const int row = middle + static_cast<int>(std::lround(height * diameter / 2.0f));
    const float rowHeight = static_cast<float>(row - middle) / (diameter / 2.0f);
    EXPECT_NEAR(widthAt(row), diameter * std::sqrt(1.0f - rowHeight * rowHeight), 1.5f);
  }
  // The edge passes from the sky to the ball through partly covered pixels, on both sides.
  int between = 0;
  for (int x = 0; x < kWindowSize; ++x) {
    const int blue = At(x, middle).b;
    if (blue > 40 && blue < 215) ++between;
  }
  EXPECT_GE(between, 2) << "a hard edge";
  EXPECT_LE(between, 6) << "a blurred edge";

  // A slab whose face lies 0.8 of the radius in front of the ball's middle: the front of the ball
  // stands out of it as a real ball would, a disc of about 0.6 of its radius.
  auto* slab = scene.CreateGameObject("Slab")->AddComponent<Engine::MeshRenderer>();
  slab->shape = Engine::MeshShape::RoundedBox;
  slab->material = std::make_shared<Engine::Material>("Slab", kSkyBlue);
  slab->size = {8.0f, 8.0f, 2.0f};
  slab->GetTransform().SetPosition(kInMiddleOfView + Engine::Vector3{0.0f, 0.0f, 1.0f - 0.8f});
  renderer->Draw(scene, kWindowSize, kWindowSize);
  const Pixel centre = At(middle, middle);
  EXPECT_GT(centre.r, 200) << "the slab hides the ball's front";
  EXPECT_LT(centre.b, 60) << "the slab hides the ball's front";
  // Near its outline the ball is behind the slab's face.
  EXPECT_LT(At(middle - static_cast<int>(diameter * 0.4f), middle).r, 120);
  EXPECT_GT(At(middle - static_cast<int>(diameter * 0.15f), middle).r, 200);
}

}  // namespace
