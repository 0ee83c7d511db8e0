// Fading windows: every show and hide runs its whole fade and completion, whatever the window
// showed before, and ignores the time scale.

#include "ui/canvas_group_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace {

using Vantor::UI::CanvasGroupWindow;

// A window of its own kind, whose hide the close button must reach.
class CountedWindow : public CanvasGroupWindow {
 public:
  using CanvasGroupWindow::CanvasGroupWindow;
  using CanvasGroupWindow::HideWindow;
  // Counts calls of the overload without a callback, then runs the base hide. Declaring this
  // override would hide the base's callback overload by name, so the using-declaration above
  // brings it back for the tests.
  void HideWindow() override {
    ++ownHides;
    CanvasGroupWindow::HideWindow();
  }
  int ownHides = 0;
};

class CanvasGroupWindowTest : public ::testing::Test {
 protected:
  // The time scale is global and one test sets it to 0, so it is reset on both sides of each test;
  // otherwise a later test could start paused.
  CanvasGroupWindowTest() { Engine::Time::Reset(); }
  ~CanvasGroupWindowTest() override { Engine::Time::Reset(); }

  // The group gets its alpha and input flags before the window is added beside it. `group` is
  // overwritten on each call, so it belongs to the window made last.
  CountedWindow* Window(bool visible, CanvasGroupWindow::SceneValues values = Values()) {
    Engine::GameObject* object = scene.CreateGameObject("Window");
    group = object->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->interactable = visible;
    group->blocksRaycasts = visible;
    auto* window = object->AddComponent<CountedWindow>(values);
    Run(0.0f);
    return window;
  }

  // With these times a show ends 0.75 s after its call and a hide 0.625 s after. The linear ease
  // makes alpha equal to the elapsed share of the fade, so it can be checked midway.
  static CanvasGroupWindow::SceneValues Values() {
    CanvasGroupWindow::SceneValues values;
    values.fadeTime = 0.5f;
    values.showDelay = 0.25f;
    values.hideDelay = 0.125f;
    values.ease = Engine::Easing::Linear;
    return values;
  }

  // Passes one frame of zero length, even for Run(0), then steps of 1/64 s, rounding up: Run(0.3)
  // takes 20 steps, 0.3125 s. The small tolerance keeps a rounding error from adding a step.
  void Run(float seconds) {
    scene.Frame(0.0f);
    for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 64.0f) scene.Frame(1.0f / 64.0f);
  }

  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  Engine::UI::CanvasGroup* group = nullptr;
  std::vector<std::string> done;
};

TEST_F(CanvasGroupWindowTest, HidingAHiddenWindowStillRunsItsWholeFadeAndCompletion) {
  CountedWindow* window = Window(false);
  window->HideWindow([&] { done.push_back("hidden"); });
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  // 37 steps, about 0.578 s, stop short of the hide's 0.625 s; the next Run adds 7 and passes it.
  Run(0.125f + 0.5f - 0.05f);
  EXPECT_TRUE(done.empty());
  Run(0.1f);
  EXPECT_EQ(done, (std::vector<std::string>{"hidden"}));
  EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(CanvasGroupWindowTest, ShowingAVisibleWindowFadesAgainAndTurnsInputOnOnlyAtTheEnd) {
  CountedWindow* window = Window(true);
  window->HideWindow();
  EXPECT_FALSE(group->interactable);
  Run(1.0f);
  EXPECT_EQ(group->Alpha(), 0.0f);
  // The callback records the input flag as it stands at that moment, so "shown 1" proves that
  // input is turned on before the completion runs.
  window->ShowWindow([&] { done.push_back("shown " + std::to_string(group->interactable)); });
  // The delay plus half the fade gives alpha 0.5. One step moves alpha by about 0.03, so the
  // tolerance allows for a step of slip.
  Run(0.25f + 0.25f);
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
  EXPECT_FALSE(group->interactable);  // input waits for the fade's end
  EXPECT_FALSE(group->blocksRaycasts);
  Run(0.3f);
  EXPECT_EQ(done, (std::vector<std::string>{"shown 1"}));
  EXPECT_TRUE(group->blocksRaycasts);
  window->ShowWindow([&] { done.push_back("again"); });
  Run(0.8f);
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_EQ(done, (std::vector<std::string>{"shown 1", "again"}));
}

TEST_F(CanvasGroupWindowTest, AWindowThatIsNotFullyInteractableBecomesOpaqueButTakesNoTouches) {
  CanvasGroupWindow::SceneValues values = Values();
  values.fullInteractable = false;
  CountedWindow* window = Window(false, values);
  window->SimpleShowWindow();
  Run(1.0f);
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(CanvasGroupWindowTest, FadesRunWhilePausedAndAShowDuringAHideRunsAlongsideIt) {
  CountedWindow* window = Window(true);
  // No scaled time passes from here on, so the fades can finish only on unscaled time.
  Engine::Time::SetTimeScale(0.0f);
  window->HideWindow([&] { done.push_back("hidden"); });
  Run(0.3f);
  // The hide is about halfway through its fade here. It still ends first, about 0.31 s from now
  // against the show's 0.75 s, which gives the order of completions and leaves the window opaque.
  window->ShowWindow([&] { done.push_back("shown"); });
  Run(1.0f);
  EXPECT_EQ(done, (std::vector<std::string>{"hidden", "shown"}));
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(group->interactable);

  // Takes effect within the call: no frame runs before the checks.
  window->DisableWindow();
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(CanvasGroupWindowTest, TheCloseButtonRunsTheWindowsOwnHide) {
  Engine::GameObject* buttonObject = scene.CreateGameObject("Close");
  // The button must exist before the window, whose values carry a pointer to it.
  auto* close = buttonObject->AddComponent<Engine::UI::Button>();
  CanvasGroupWindow::SceneValues values = Values();
  values.hasCloseButton = true;
  values.closeButton = close;
  CountedWindow* window = Window(true, values);
  close->Click();
  // A count of 1 shows that the click reached the override and not just the base class's hide.
  EXPECT_EQ(window->ownHides, 1);
  EXPECT_FALSE(group->interactable);
}

}  // namespace
