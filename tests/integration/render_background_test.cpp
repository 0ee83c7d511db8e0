// The renderer in a real GL context (offscreen when there is no display): the background it keeps
// drawn in a texture follows the window's size and the sky's colours, and a ball's outline shows
// at its edge.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine_test_support.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_window.h"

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
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string whyNot;
    window = Sdl::Window::Open(kWindowSize, kWindowSize, whyNot);
    ASSERT_NE(window, nullptr) << whyNot;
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

TEST_F(RenderBackgroundTest, ABallsOutlineShowsAtItsEdgeOnlyWhereItHasOne) {
  // A yellow ball before a yellow sky, in the middle of the view: its own colour hides it.
  PaintSky(kYellow, kYellow);
  auto* ball = scene.CreateGameObject("Ball")->AddComponent<Engine::MeshRenderer>();
  ball->shape = Engine::MeshShape::Ball;
  ball->material = std::make_shared<Engine::Material>("Ball", kYellow);
  ball->size = {1.0f, 1.0f, 1.0f};
  ball->GetTransform().SetPosition(Engine::Vector3{0.0f, -0.32f, 1.0f} * 6.0f);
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

}  // namespace
