// The whole game through the keyboard alone, and through a game controller alone: the menu's
// start, a level played with holds, the win window's CLAIM, the settings opened, switched and
// closed. The window is real (offscreen when there is no display); keys come through SDL's event
// queue and the pad is SDL's virtual game controller, so every press takes the window's own event
// handling, as a player's would.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/front_end.h"
#include "engine/time.h"
#include "engine/ui/drawn_placement.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/toggle.h"
#include "game/game_scene_fixture.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "presentation/settings_screen.h"

namespace {

// What the player does, whichever device does it.
enum class Action { Finger, Activate, Pause, Back, Up, Down, Left, Right };

class Device {
 public:
  virtual ~Device() = default;
  virtual void Set(Action action, bool down) = 0;
};

class Keyboard final : public Device {
 public:
  void Set(Action action, bool down) override {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = KeyFor(action);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

 private:
  static SDL_Keycode KeyFor(Action action) {
    switch (action) {
      case Action::Finger:
        return SDLK_SPACE;
      case Action::Activate:
        return SDLK_RETURN;
      case Action::Pause:
      case Action::Back:
        return SDLK_ESCAPE;
      case Action::Up:
        return SDLK_UP;
      case Action::Down:
        return SDLK_DOWN;
      case Action::Left:
        return SDLK_LEFT;
      case Action::Right:
        return SDLK_RIGHT;
    }
    return SDLK_UNKNOWN;
  }
};

// SDL's virtual game controller, set as a real pad's driver would set it; SDL turns the changes
// into game controller events as the window pumps its queue.
class VirtualPad final : public Device {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = "Test Pad";
    index_ = SDL_JoystickAttachVirtualEx(&description);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    // A virtual trigger spans the whole range of an axis: at rest it is at its bottom.
    for (const int trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
      if (joystick_ != nullptr) SDL_JoystickSetVirtualAxis(joystick_, trigger, kTriggerAtRest);
    }
  }
  ~VirtualPad() override { Detach(); }

  bool Attached() const { return joystick_ != nullptr; }
  bool IsGameController() const { return index_ >= 0 && SDL_IsGameController(index_) == SDL_TRUE; }
  // Whether the window has opened it as a game controller, which it does as SDL reports it added:
  // on a busy machine that may take more than a frame.
  bool OpenedByTheWindow() const {
    return joystick_ != nullptr && SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(joystick_)) != nullptr;
  }

  void Detach() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

  void Set(Action action, bool down) override {
    if (action == Action::Finger) {
      // The finger is the right trigger, pulled all the way.
      ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 32767 : kTriggerAtRest),
                0);
      return;
    }
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, ButtonFor(action), down ? SDL_PRESSED : SDL_RELEASED), 0);
  }

 private:
  static int ButtonFor(Action action) {
    switch (action) {
      case Action::Finger:
      case Action::Activate:
        return SDL_CONTROLLER_BUTTON_A;
      case Action::Pause:
        return SDL_CONTROLLER_BUTTON_START;
      case Action::Back:
        return SDL_CONTROLLER_BUTTON_B;
      case Action::Up:
        return SDL_CONTROLLER_BUTTON_DPAD_UP;
      case Action::Down:
        return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
      case Action::Left:
        return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
      case Action::Right:
        return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
  }

  static constexpr Sint16 kTriggerAtRest = -32768;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class WindowKeysTest : public GameSceneTest {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // SDL keeps a pad's events from a window without the focus: an offscreen window never has it,
    // and on a display the window of another test running beside this one may take it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
    std::string whyNot;
    window = Sdl::Window::Open(450, 800, whyNot);
    ASSERT_NE(window, nullptr) << whyNot;
    StartAndBuildTower();
    // Drawn only where a test looks at the pixels: a level played on a software GL would be slow.
    host = std::make_unique<Engine::FrontEnd>(*scene, [this](int width, int height) {
      if (renderer) renderer->Draw(*scene, width, height);
    });
    host->SetScreen(window->GetScreen());
  }

  void TearDown() override {
    renderer.reset();
    host.reset();
    scene.reset();
    window.reset();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(window->PumpEvents(*host));
      host->SetScreen(window->GetScreen());
      host->Frame(kFrameTime);
    }
  }

  // Frames until the condition holds, at most `most`; whether it came to hold.
  bool FramesUntil(const std::function<bool()>& condition, int most) {
    for (int i = 0; i < most; ++i) {
      Frames(1);
      if (condition()) return true;
    }
    return false;
  }

  // A press and its release, a few frames apart, as a quick player's.
  void Press(Device& device, Action action) {
    device.Set(action, true);
    Frames(3);
    device.Set(action, false);
    Frames(3);
  }

  Engine::UI::FocusNavigator& Focus() const { return *FindComponent<Engine::UI::FocusNavigator>(); }
  std::string FocusedName() const {
    Engine::GameObject* focused = Focus().Focused();
    return focused ? focused->Name() : "";
  }
  bool RingShown() const { return FindObject("Focus Ring")->ActiveInHierarchy(); }
  bool SettingsOpen() const { return FindObject("Settings Panel")->ActiveInHierarchy(); }
  bool InPlay() const { return State().gameStatus == GameStatus::Ride; }

  // Plays the level with the finger alone, as the autoplayer decides: hold while the block below
  // wears the character's colour, let go before one of another colour, tap the first level's hint
  // away. True once the win window's claim has the focus.
  bool PlayToTheClaim(Device& device) {
    bool holding = false;
    for (int frame = 0; frame < 120 * 240; ++frame) {
      if (FocusedName() == "Claim Button") {
        if (holding) device.Set(Action::Finger, false);
        return true;
      }
      const PlayerController* character = CurrentCharacter();
      const Block* next = character ? TopBlock() : nullptr;
      const bool matches = next != nullptr && next->CurrLayerCake() &&
                           IsCharacterColour(*next->CurrLayerCake(), character->CurrMaterial);
      if (InPlay() && Engine::Time::TimeScale() == 0.0f) {
        device.Set(Action::Finger, !holding);
        holding = !holding;
      } else if (!holding && InPlay() && character && character->IsInputArmed() && matches) {
        device.Set(Action::Finger, true);
        holding = true;
      } else if (holding && !PlayerController::IsCharge && next != nullptr && !matches) {
        device.Set(Action::Finger, false);
        holding = false;
      }
      Frames(1);
      if (!InPlay() && !GameController::IsWin && CurrentCharacter() == nullptr) return false;
    }
    return false;
  }

  // Everything a finger does in a run, done by one device.
  void PlayTheGame(Device& device) {
    const int money = State().playerData->money;
    // The menu: the start is focused, the first arrow shows the ring, the cards lie below it.
    ASSERT_EQ(FocusedName(), "Start Button");
    Press(device, Action::Down);
    EXPECT_TRUE(RingShown());
    EXPECT_EQ(FocusedName(), "Start Button");
    Press(device, Action::Down);
    EXPECT_EQ(FocusedName(), "Upgrade 2");
    Press(device, Action::Up);
    EXPECT_EQ(FocusedName(), "Start Button");
    Press(device, Action::Activate);
    ASSERT_TRUE(InPlay());
    EXPECT_FALSE(RingShown());

    ASSERT_TRUE(PlayToTheClaim(device));
    EXPECT_TRUE(FramesUntil([&] { return RingShown(); }, 10));
    Press(device, Action::Activate);
    ASSERT_TRUE(FramesUntil([&] { return InPlay(); }, 120));
    EXPECT_EQ(StaticManager::levelID, 1);
    EXPECT_GT(State().playerData->money, money);

    // Paused: the focus starts on RESUME; up the rows the sound switch takes a press.
    Press(device, Action::Pause);
    ASSERT_TRUE(SettingsOpen());
    EXPECT_EQ(FocusedName(), "Resume Button");
    EXPECT_TRUE(RingShown());
    const auto pressUntil = [&](Action action, const std::string& control) {
      for (int i = 0; i < 10 && FocusedName() != control; ++i) Press(device, action);
      return FocusedName() == control;
    };
    ASSERT_TRUE(pressUntil(Action::Up, "Sound Switch"));
    const bool soundWas = SettingsScreen::IsActiveMusic;
    Press(device, Action::Activate);
    EXPECT_NE(SettingsScreen::IsActiveMusic, soundWas);
    ASSERT_TRUE(pressUntil(Action::Down, "Resume Button"));
    Press(device, Action::Activate);
    EXPECT_FALSE(SettingsOpen());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    // Back in play the keys are the finger again, and Back closes the settings it never opens.
    EXPECT_FALSE(RingShown());
    Press(device, Action::Pause);
    ASSERT_TRUE(SettingsOpen());
    Press(device, Action::Back);
    EXPECT_FALSE(SettingsOpen());
  }

  // How bright the last frame is at a point of the canvas.
  float BrightnessAt(Engine::UI::Vector2 canvasPoint) const {
    const Engine::UI::Vector2 screen = host->Interface()->Canvas().CanvasToScreen(canvasPoint);
    const float pixelsPerUnit = static_cast<float>(window->DrawableWidth()) / host->GetScreen().width;
    const int x = static_cast<int>(screen.x * pixelsPerUnit);
    const int y = window->DrawableHeight() - 1 - static_cast<int>(screen.y * pixelsPerUnit);
    unsigned char pixel[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return (pixel[0] + pixel[1] + pixel[2]) / (3.0f * 255.0f);
  }

  std::unique_ptr<Sdl::Window> window;
  std::unique_ptr<Engine::FrontEnd> host;
  std::unique_ptr<Gl::Renderer> renderer;
};

TEST_F(WindowKeysTest, TheRingIsDrawnAroundTheFocusedControl) {
  renderer = std::make_unique<Gl::Renderer>(nullptr);
  Keyboard keyboard;
  const Engine::UI::Rect canvas = host->Interface()->Canvas().RootRect();
  const Engine::UI::Rect prompt = Engine::UI::PlacementOf(*FindObject("Tap To Play"), canvas).Drawn();
  // Where the ring's dark outer band goes round the start's prompt: the middle of its left side,
  // clear of its rounded corners.
  const float margin = Focus().ringMargin;
  const Engine::UI::Vector2 band{prompt.x - margin + 2.0f, prompt.Center().y};
  Frames(1);
  const float before = BrightnessAt(band);
  Press(keyboard, Action::Down);
  ASSERT_TRUE(RingShown());
  EXPECT_LT(BrightnessAt(band), 0.3f);
  EXPECT_GT(before, BrightnessAt(band) + 0.2f);
  // Inside the ring the prompt is drawn as before.
  EXPECT_GT(BrightnessAt(prompt.Center() - Engine::UI::Vector2{prompt.width * 0.3f, 0.0f}), 0.3f);
}

TEST_F(WindowKeysTest, TheKeyboardAlonePlaysALevelClaimsItAndWorksTheSettings) {
  Keyboard keyboard;
  PlayTheGame(keyboard);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(WindowKeysTest, AGameControllerAlonePlaysALevelClaimsItAndWorksTheSettings) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  ASSERT_TRUE(pad.IsGameController());
  ASSERT_TRUE(FramesUntil([&] { return pad.OpenedByTheWindow(); }, 120));
  PlayTheGame(pad);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(WindowKeysTest, PadsPluggedInLaterWorkAndOneUnpluggedMidHoldLetsGo) {
  SkipTutorial();
  Keyboard keyboard;
  Press(keyboard, Action::Activate);
  ASSERT_TRUE(InPlay());
  Frames(60);

  VirtualPad first;
  VirtualPad second;
  ASSERT_TRUE(first.Attached() && second.Attached()) << SDL_GetError();
  ASSERT_TRUE(FramesUntil([&] { return first.OpenedByTheWindow() && second.OpenedByTheWindow(); }, 120));
  ASSERT_TRUE(FramesUntil([&] { return CurrentCharacter()->IsInputArmed(); }, 240));
  first.Set(Action::Activate, true);
  Frames(2);
  EXPECT_TRUE(CurrentCharacter()->IsHeldDown());

  first.Detach();
  Frames(2);
  EXPECT_FALSE(scene->GetInput().IsFingerDown(Engine::kKeyFinger));
  EXPECT_FALSE(CurrentCharacter() && CurrentCharacter()->IsHeldDown());
  // The other pad plays on, and so does the keyboard.
  Press(second, Action::Pause);
  EXPECT_TRUE(SettingsOpen());
  Press(keyboard, Action::Pause);
  EXPECT_FALSE(SettingsOpen());
  second.Detach();
  Frames(2);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

}  // namespace
