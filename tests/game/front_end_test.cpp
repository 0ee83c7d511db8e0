// The front end on the game's real scene, as a window or a browser page runs it: the screen it is
// given fits the interface and the camera, each of its frames is drawn once at the screen's
// pixels, a press at a point of the screen goes to the control drawn there and ends wherever it is
// released, and a game sent to the background comes back paused.

#include "engine/front_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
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

  bool SettingsOpen() const { return FindObject("Settings Panel")->ActiveInHierarchy(); }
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

// A browser's canvas is narrower than its landscape window, and a mouse pressed on it may be
// released beside it, above or below it: at a point off the screen. The press ends there, and the
// next click finds its own control, in a frame of its own or in the same frame as the release.
TEST_F(FrontEndTest, APressReleasedOffTheScreenEndsThereAndTheNextClickFindsItsControl) {
  const Screen screen{405.0f, 720.0f, 405, 720};
  struct Case {
    const char* what;
    Engine::UI::Vector2 release;
    bool clickInTheSameFrame;
  };
  const Case cases[] = {
      {"beside the canvas on the left, the click in a frame of its own", {-300.0f, 500.0f}, false},
      {"beside the canvas on the left, the click in the same frame", {-300.0f, 500.0f}, true},
      {"beside the canvas on the right, the click in the same frame", {700.0f, 300.0f}, true},
      {"below the window's edge, the click in the same frame", {200.0f, 760.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAndBuildTower();
    SkipTutorial();
    Engine::FrontEnd host(*scene);
    host.SetScreen(screen);
    const Engine::UI::Vector2 middle{screen.width * 0.5f, screen.height * 0.7f};
    const Engine::Input& input = scene->GetInput();

    // On the menu a press on the start control released off the screen starts nothing; the next
    // click on it starts play.
    host.FingerDown(0, middle.x, middle.y);
    Frames(host, 1);
    host.FingerUp(0, c.release.x, c.release.y);
    if (!c.clickInTheSameFrame) {
      Frames(host, 1);
      EXPECT_EQ(input.FingersDown(), 0);
      EXPECT_EQ(State().gameStatus, GameStatus::Menu);
    }
    host.FingerDown(0, middle.x, middle.y);
    host.FingerUp(0, middle.x, middle.y);
    Frames(host, 1);
    EXPECT_EQ(State().gameStatus, GameStatus::Ride);
    Frames(host, 120 * 2);  // the HUD fades in

    // In play a hold drives the character down until it is released off the screen; the next
    // click on the gear opens the settings.
    ArrangeColours(BlockCount());
    host.FingerDown(0, middle.x, middle.y);
    Frames(host, 30);
    EXPECT_TRUE(PlayerController::IsDescent);
    host.FingerUp(0, c.release.x, c.release.y);
    if (!c.clickInTheSameFrame) {
      Frames(host, 1);
      EXPECT_EQ(input.FingersDown(), 0);
      EXPECT_FALSE(PlayerController::IsDescent);
    }
    const Engine::UI::Vector2 gear = CentreOf(host, "Settings Button");
    host.FingerDown(0, gear.x, gear.y);
    host.FingerUp(0, gear.x, gear.y);
    Frames(host, 1);
    EXPECT_EQ(input.FingersDown(), 0);
    EXPECT_FALSE(PlayerController::IsDescent);
    EXPECT_TRUE(SettingsOpen());
  }
}

// A game the player leaves during play (a hidden page, a minimised window) comes back paused
// behind the settings panel, and RESUME plays on; anywhere else going to the background opens
// nothing.
TEST_F(FrontEndTest, AGameSentToTheBackgroundInPlayComesBackPaused) {
  const Screen screen{450.0f, 800.0f, 900, 1600};
  struct Case {
    const char* what;
    std::function<void(Engine::FrontEnd&)> arrange;
    bool pauses;
  };
  const auto play = [this, screen](Engine::FrontEnd& host) {
    Tap(host, {screen.width * 0.5f, screen.height * 0.7f});
    ASSERT_EQ(State().gameStatus, GameStatus::Ride);
    Frames(host, 120 * 2);  // the HUD fades in
  };
  const Case cases[] = {
      {"in play", play, true},
      {"in play, its settings open already",
       [&](Engine::FrontEnd& host) {
         play(host);
         Tap(host, CentreOf(host, "Settings Button"));
         ASSERT_TRUE(SettingsOpen());
       },
       true},
      {"on the menu", [](Engine::FrontEnd&) {}, false},
      {"on the win window",
       [&](Engine::FrontEnd& host) {
         play(host);
         Screens().ShowWinScreen();
         Frames(host, 60);
       },
       false},
      {"on the lose window",
       [&](Engine::FrontEnd& host) {
         play(host);
         Screens().ShowLoseSrceen();
         Frames(host, 60);
       },
       false},
      {"on the first level's hint, which holds the game still already",
       [&](Engine::FrontEnd& host) {
         Learn::Instance->GetGameObject().SetActive(true);
         play(host);
         ArrangeColours(BlockCount());
         for (int i = 0; i < 240 && Engine::Time::TimeScale() > 0.0f; ++i) Frames(host, 1);
         ASSERT_TRUE(Learn::Instance->HintActive());
         ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAndBuildTower();
    SkipTutorial();
    Engine::FrontEnd host(*scene);
    host.SetScreen(screen);
    c.arrange(host);
    if (HasFatalFailure()) return;
    const float timeScale = Engine::Time::TimeScale();
    const bool wasOpen = SettingsOpen();

    host.WentToBackground();
    Frames(host, 1);
    if (!c.pauses) {
      EXPECT_EQ(SettingsOpen(), wasOpen);
      EXPECT_EQ(Engine::Time::TimeScale(), timeScale);
      continue;
    }
    EXPECT_TRUE(SettingsOpen());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // The game stands still behind the panel...
    const Engine::Vector3 standing = CurrentCharacter()->GetTransform().Position();
    const double gameTime = Engine::Time::GameTime();
    Frames(host, 120);
    EXPECT_EQ(CurrentCharacter()->GetTransform().Position(), standing);
    EXPECT_EQ(Engine::Time::GameTime(), gameTime);
    // ...until RESUME, pressed where it is drawn.
    EXPECT_TRUE(Tap(host, CentreOf(host, "Resume Button")));
    EXPECT_FALSE(SettingsOpen());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    Frames(host, 60);
    EXPECT_GT(Engine::Time::GameTime(), gameTime);
    EXPECT_NE(CurrentCharacter()->GetTransform().Position(), standing);
  }
}

}  // namespace
