// The interface at every window shape, from its own layout: in each screen, every control and
// label lies inside the window, no two of them overlap, and each control is hit where it is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drawn_placement.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_raycaster.h"
#include "game_scene_fixture.h"

namespace {

using Engine::UI::CanvasScale;
using Engine::UI::DrawnPlacement;
using Engine::UI::Rect;

struct Screen {
  float width;
  float height;
};

// Portrait as designed, the common desktop windows, a tall phone and a square window.
constexpr Screen kScreens[] = {{450, 800}, {1280, 720}, {1920, 1080}, {720, 1600}, {800, 800}};

// A control or a label as drawn, in screen pixels (y down).
struct Part {
  const Engine::GameObject* object = nullptr;
  Rect pixels;
  bool control = false;
};

std::string Describe(const Part& part) {
  return part.object->Name() + " under " + part.object->GetTransform().Parent()->GetGameObject().Name() + " at (" +
         std::to_string(part.pixels.x) + ", " + std::to_string(part.pixels.y) + ", " +
         std::to_string(part.pixels.width) + " x " + std::to_string(part.pixels.height) + ")";
}

bool IsControl(const Engine::GameObject& object) {
  const auto* button = object.GetComponent<Engine::UI::Button>();
  const auto* toggle = object.GetComponent<Engine::UI::Toggle>();
  const auto* slider = object.GetComponent<Engine::UI::Slider>();
  return (button && button->Enabled()) || (toggle && toggle->Enabled()) || (slider && slider->Enabled());
}

bool IsShownLabel(const Engine::GameObject& object) {
  const auto* label = object.GetComponent<Engine::UI::Label>();
  return label && label->Enabled() && !label->Text().empty();
}

bool IsAncestor(const Engine::GameObject& ancestor, const Engine::GameObject& object) {
  for (const Engine::Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
    if (&at->GetGameObject() == &ancestor) return true;
  }
  return false;
}

// Half a pixel either way is rounding, not a fault.
constexpr float kSlack = 0.5f;

bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x) > kSlack &&
         std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y) > kSlack;
}

bool Inside(const Rect& part, const Screen& screen) {
  return part.x >= -kSlack && part.y >= -kSlack && part.XMax() <= screen.width + kSlack &&
         part.YMax() <= screen.height + kSlack;
}

bool CoversWindow(const Rect& part, const CanvasScale& canvas) {
  return part.x <= kSlack && part.y <= kSlack && part.XMax() >= canvas.width * canvas.scale - kSlack &&
         part.YMax() >= canvas.screenHeight - kSlack;
}

// A store whose saves do not go through, so the note that progress is not saved shows.
class UnsavedStore : public Engine::MemoryStore {
 public:
  bool SavesFailing() const override { return true; }
};

class InterfaceFitTest : public GameSceneTest {
 protected:
  ~InterfaceFitTest() override { Engine::Time::SetTimeScale(1.0f); }

  Engine::UI::UIRaycaster& Ui() const { return *FindComponent<Engine::UI::UIRaycaster>(); }

  // What shows on top, placed as the interface draws it. A control over the whole window (the
  // menu's start control, the settings panel's backdrop) covers what was drawn before it.
  std::vector<Part> ShownParts() const {
    const CanvasScale& canvas = Ui().Canvas();
    std::vector<Part> parts;
    Collect(Ui().GetGameObject(), DrawnPlacement::Canvas(canvas.RootRect()), 1.0f, canvas, parts);
    return parts;
  }

  static void Collect(const Engine::GameObject& object, const DrawnPlacement& parent, float alpha,
                      const CanvasScale& canvas, std::vector<Part>& parts) {
    if (!object.ActiveSelf()) return;
    const DrawnPlacement placement = parent.Child(object, canvas.RootRect());
    if (const auto* group = object.GetComponent<Engine::UI::CanvasGroup>(); group && group->Enabled()) {
      alpha *= group->Alpha();
    }
    if (alpha <= 0.0f) return;
    const Rect drawn = placement.Drawn();
    const Engine::UI::Vector2 topLeft = canvas.CanvasToScreen({drawn.x, drawn.YMax()});
    const Part part{
        &object, {topLeft.x, topLeft.y, drawn.width * canvas.scale, drawn.height * canvas.scale}, IsControl(object)};
    if (part.control && CoversWindow(part.pixels, canvas)) {
      parts.clear();
    } else if (part.control || IsShownLabel(object)) {
      parts.push_back(part);
    }
    for (const Engine::Transform* child : object.GetTransform().Children()) {
      Collect(child->GetGameObject(), placement, alpha, canvas, parts);
    }
  }

  // Every size of window, on the screen the scene shows now.
  void ExpectFitsEveryWindow(const std::string& state) {
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(state + " at " + std::to_string(static_cast<int>(screen.width)) + " x " +
                   std::to_string(static_cast<int>(screen.height)));
      Ui().SetScreenSize(screen.width, screen.height);
      const std::vector<Part> parts = ShownParts();
      ASSERT_GE(parts.size(), 2u) << "nothing shows";
      for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i].pixels, screen)) << Describe(parts[i]) << " leaves the window";
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
          if (IsAncestor(*parts[i].object, *parts[j].object)) continue;  // a button's own text
          EXPECT_FALSE(Overlap(parts[i].pixels, parts[j].pixels))
              << Describe(parts[i]) << " overlaps " << Describe(parts[j]);
        }
        if (!parts[i].control) continue;
        const Rect& at = parts[i].pixels;
        const Engine::UI::Vector2 centre =
            Ui().Canvas().ScreenToCanvas(at.x + at.width * 0.5f, at.y + at.height * 0.5f);
        EXPECT_EQ(Ui().Raycast(centre), parts[i].object) << Describe(parts[i]) << " is not hit where it is drawn";
      }
    }
  }

  // A tap where a script's finger lands by default: the middle of the lower half.
  void TapLowerMiddle(const Screen& screen) {
    Ui().SetScreenSize(screen.width, screen.height);
    Ui().QueueFingerDown(0, screen.width * 0.5f, screen.height * 0.7f);
    StepFrames(1);
    Ui().QueueFingerUp(0, screen.width * 0.5f, screen.height * 0.7f);
    StepFrames(1);
  }

  // Long enough for any window's fade and entrance to end.
  void Settle() { StepFrames(120 * 4); }
};

TEST_F(InterfaceFitTest, TheMenuFitsEveryWindowAndATapInItsLowerMiddleStartsPlay) {
  GameSceneOptions options;
  options.usernamesText = "Dash\nSprout\nPip\nColaKid\nAnna\n";
  StartAndBuildTower(options);
  ExpectFitsEveryWindow("menu");
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.width)) + " x " +
                 std::to_string(static_cast<int>(screen.height)));
    StartAndBuildTower(options);
    TapLowerMiddle(screen);
    EXPECT_EQ(State().gameStatus, GameStatus::Ride) << "the tap did not start play";
  }
}

TEST_F(InterfaceFitTest, TheNoteThatProgressIsNotSavedFitsEveryWindowOnTheMenuAndInPlay) {
  UnsavedStore unsaved;
  StartSceneOn(unsaved);
  StepFrames(kFramesToFirstTower);
  ASSERT_TRUE(FindObject("Save Notice")->ActiveInHierarchy());
  ExpectFitsEveryWindow("menu with the note");
  SkipTutorial();
  Screens().StartGame();
  Settle();
  ExpectFitsEveryWindow("play with the note");
  EndScene();
}

TEST_F(InterfaceFitTest, PlayAndTheSettingsPanelFitEveryWindow) {
  StartAndBuildTower();
  SkipTutorial();
  Screens().StartGame();
  Settle();
  ASSERT_EQ(State().gameStatus, GameStatus::Ride);
  ExpectFitsEveryWindow("play");
  Hud().OpenPanelSettings();
  Settle();
  ExpectFitsEveryWindow("settings");
}

TEST_F(InterfaceFitTest, TheResultWindowsFitEveryWindow) {
  struct Result {
    const char* name;
    void (Vantor::UI::UIManager::*show)();
  };
  for (const Result& result :
       {Result{"win", &Vantor::UI::UIManager::ShowWinScreen}, Result{"lose", &Vantor::UI::UIManager::ShowLoseSrceen}}) {
    StartAndBuildTower();
    SkipTutorial();
    Screens().StartGame();
    StepFrames(60);
    (Screens().*result.show)();
    Settle();
    ExpectFitsEveryWindow(result.name);
  }
}

TEST_F(InterfaceFitTest, TheTutorialHintFitsEveryWindow) {
  StartAndBuildTower({}, 4);
  Screens().StartGame();
  ASSERT_GT(StepUntil([] { return Learn::Instance->HintActive() && Engine::Time::TimeScale() == 0.0f; }, 120 * 10), 0)
      << "no hint";
  ExpectFitsEveryWindow("tutorial");
}

}  // namespace
