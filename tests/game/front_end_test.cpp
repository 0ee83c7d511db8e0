// The front end on the game's real scene, as a window or a browser page runs it: the screen it is
// given fits the interface and the camera, each of its frames is drawn once at the screen's
// pixels, and a press at a point of the screen goes to the control drawn there.

#include "engine/front_end.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "game_scene_fixture.h"

namespace {

using Screen = Engine::FrontEnd::Screen;

class FrontEndTest : public GameSceneTest {
 protected:
  void SetUp() override {
    StartAndBuildTower();
    SkipTutorial();
  }

  // A press and its release at a point of the screen, each in a frame of its own; whether the
  // press went to a control.
  static bool Tap(Engine::FrontEnd& host, Engine::UI::Vector2 at) {
    const bool overInterface = host.FingerDown(0, at.x, at.y);
    host.Frame(kFrameTime);
    host.FingerUp(0, at.x, at.y);
    host.Frame(kFrameTime);
    return overInterface;
  }
};

TEST_F(FrontEndTest, EachFrameFitsTheCanvasToTheScreenAndTheCameraToItsPixelsAndIsDrawnOnceAtThem) {
  std::vector<std::pair<int, int>> drawn;
  Engine::FrontEnd host(*scene, [&](int pixelWidth, int pixelHeight) { drawn.emplace_back(pixelWidth, pixelHeight); });
  const Engine::Camera& camera = *FindComponent<Engine::Camera>();
  const Engine::UI::UIRaycaster& ui = *FindComponentOn<Engine::UI::UIRaycaster>("Canvas");
  struct Case {
    const char* what;
    Screen screen;
    float seconds;
  };
  const Case cases[] = {
      {"a portrait window on a HiDPI display, 20 frames a second", {450.0f, 800.0f, 900, 1600}, 1.0f / 20.0f},
      {"a landscape window, 60 frames a second", {800.0f, 450.0f, 800, 450}, 1.0f / 60.0f},
      {"a square canvas, 240 frames a second (no fixed frame runs)", {600.0f, 600.0f, 600, 600}, 1.0f / 240.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawn.clear();
    host.SetScreen(c.screen);
    host.Frame(c.seconds);
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{c.screen.pixelWidth, c.screen.pixelHeight}}));
    EXPECT_FLOAT_EQ(camera.aspect, static_cast<float>(c.screen.pixelWidth) / static_cast<float>(c.screen.pixelHeight));
    const Engine::UI::CanvasScale fitted = Engine::UI::ScaleFor(c.screen.width, c.screen.height);
    EXPECT_EQ(ui.Canvas().scale, fitted.scale);
    EXPECT_EQ(ui.Canvas().screenHeight, fitted.screenHeight);
  }
}

TEST_F(FrontEndTest, APressAtAPointOfTheScreenGoesToTheControlDrawnThere) {
  // Presses come in the window's size, half its pixels on this display.
  const Screen screen{450.0f, 800.0f, 900, 1600};
  Engine::FrontEnd host(*scene);
  host.SetScreen(screen);
  // Where the window draws a part of the interface, worked out apart from the front end.
  const Engine::UI::CanvasScale window = Engine::UI::ScaleFor(screen.width, screen.height);

  // On the menu the start control covers the window.
  EXPECT_TRUE(Tap(host, {screen.width * 0.5f, screen.height * 0.7f}));
  ASSERT_EQ(State().gameStatus, GameStatus::Ride);
  for (int i = 0; i < 120 * 2; ++i) host.Frame(kFrameTime);  // the HUD fades in

  // In play a press away from the controls goes to the game (to a tower of the character's
  // colour, so that it lives on); one on the gear in the corner opens the settings.
  ArrangeColours(BlockCount());
  EXPECT_FALSE(Tap(host, {screen.width * 0.5f, screen.height * 0.7f}));
  const Engine::UI::Vector2 gear =
      window.CanvasToScreen(FindComponentOn<Engine::UI::RectTransform>("Settings Button")->WorldRect().Center());
  EXPECT_TRUE(Tap(host, gear));
  EXPECT_TRUE(FindObject("Settings Panel")->ActiveInHierarchy());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

}  // namespace
