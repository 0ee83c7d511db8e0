// The desktop window minimised during play: the game comes back paused behind its settings
// panel, as a hidden browser page does. The window is real (offscreen when there is no display),
// and its minimising arrives as the window system's event.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/front_end.h"
#include "engine/time.h"
#include "game/game_scene_fixture.h"
#include "platform/sdl/sdl_window.h"
#include "support/test_window.h"

namespace {

class WindowBackgroundTest : public GameSceneTest {
 protected:
  void SetUp() override {
    OpenTestWindow(window, 450, 800);
    if (HasFatalFailure()) return;
    StartAndBuildTower();
    SkipTutorial();
    host = std::make_unique<Engine::FrontEnd>(*scene);
  }

  void TearDown() override {
    host.reset();
    scene.reset();
    window.reset();
  }

  // The window system says the window was minimised; the window's next frame hands it over.
  void Minimise() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    Frames(1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(window->PumpEvents(*host));
      host->SetScreen(window->GetScreen());
      host->Frame(kFrameTime);
    }
  }

  bool SettingsOpen() const { return FindObject("Settings Panel")->ActiveInHierarchy(); }

  std::unique_ptr<Sdl::Window> window;
  std::unique_ptr<Engine::FrontEnd> host;
};

TEST_F(WindowBackgroundTest, MinimisedInPlayTheGameComesBackPausedAndOnTheMenuNothingOpens) {
  Minimise();
  EXPECT_FALSE(SettingsOpen());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

  const Engine::FrontEnd::Screen screen = window->GetScreen();
  host->FingerDown(0, screen.width * 0.5f, screen.height * 0.7f);
  host->FingerUp(0, screen.width * 0.5f, screen.height * 0.7f);
  Frames(120);
  ASSERT_EQ(State().gameStatus, GameStatus::Ride);
  Minimise();
  EXPECT_TRUE(SettingsOpen());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

}  // namespace
