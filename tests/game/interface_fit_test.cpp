// The interface at every window shape, from its own layout: in each screen, every control and
// label lies inside the window, no two of them overlap, each control is hit where it is drawn and
// every label's letters are drawn at least 11 px high. Then what the interface says with its
// looks: prices out of reach, the counters' captions, the rivals' names, the tutorial's panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drawn_placement.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_raycaster.h"
#include "game_scene_fixture.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/font_locator.h"
#include "platform/gl/label_text.h"

namespace {

using Engine::UI::CanvasScale;
using Engine::UI::DrawnPlacement;
using Engine::UI::Rect;

// Width comes first in the brace lists, so {450, 800} is portrait. Both are screen pixels, the
// unit that SetScreenSize and Inside work in.
struct Screen {
  float width;
  float height;
};

// Portrait as designed, the common desktop windows, a tall phone, a square window, the smallest
// window and an ultrawide one.
constexpr Screen kScreens[] = {{450, 800}, {1280, 720}, {1920, 1080}, {720, 1600},
                               {800, 800}, {320, 480},  {2560, 1080}};

// The least height of text, as type is measured (its em), in screen pixels.
constexpr float kLeastTextPixels = 11.0f;

// A control or a label as drawn, in screen pixels (y down).
struct Part {
  // Points into the running scene and owns nothing, so a Part must not be used after the test
  // starts another scene.
  const Engine::GameObject* object = nullptr;
  Rect pixels;
  // Decides which checks follow: a control is tested for being hit, a label for the size of its
  // letters. An object that is both counts as a control.
  bool control = false;
  float pixelsPerUnit = 1.0f;  // of its height: the canvas's scale times its and its ancestors'
};

// Reads the parent's name without a null check, so the part must not be a root object.
std::string Describe(const Part& part) {
  return part.object->Name() + " under " + part.object->GetTransform().Parent()->GetGameObject().Name() + " at (" +
         std::to_string(part.pixels.x) + ", " + std::to_string(part.pixels.y) + ", " +
         std::to_string(part.pixels.width) + " x " + std::to_string(part.pixels.height) + ")";
}

// One enabled component of the three is enough. A disabled button does not count, so its object is
// collected only if it also shows a label.
bool IsControl(const Engine::GameObject& object) {
  const auto* button = object.GetComponent<Engine::UI::Button>();
  const auto* toggle = object.GetComponent<Engine::UI::Toggle>();
  const auto* slider = object.GetComponent<Engine::UI::Slider>();
  return (button && button->Enabled()) || (toggle && toggle->Enabled()) || (slider && slider->Enabled());
}

// Labels with empty text are left out here, since they would otherwise fail the later check that
// some of the text is drawn.
bool IsShownLabel(const Engine::GameObject& object) {
  const auto* label = object.GetComponent<Engine::UI::Label>();
  return label && label->Enabled() && !label->Text().empty();
}

// The walk starts at the parent, so an object is not its own ancestor. Objects are compared by
// address, as names repeat within the scene.
bool IsAncestor(const Engine::GameObject& ancestor, const Engine::GameObject& object) {
  for (const Engine::Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
    if (&at->GetGameObject() == &ancestor) return true;
  }
  return false;
}

// Half a pixel either way is rounding, not a fault.
constexpr float kSlack = 0.5f;

// Measures the width and height of the shared area; both must exceed the slack. If one part ends
// at x = 100 and the next starts at 99.6, they share 0.4 px and pass; a start at 99 shares 1 px
// and counts, provided the heights meet too. Parts that lie apart give a negative figure.
bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x) > kSlack &&
         std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y) > kSlack;
}

// With a window 450 wide, a right edge at 450.5 still passes and one at 451 does not.
bool Inside(const Rect& part, const Screen& screen) {
  return part.x >= -kSlack && part.y >= -kSlack && part.XMax() <= screen.width + kSlack &&
         part.YMax() <= screen.height + kSlack;
}

// The canvas width is in canvas units and has to be scaled to pixels, while screenHeight is
// compared as it is.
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
  static void SetUpTestSuite() {
    // One atlas serves the whole suite: it is loaded before the first test and released after the
    // last, so tests may only read from it.
    font_ = std::make_unique<Gl::FontAtlas>(Gl::FontAtlas::FromFile(Gl::LocateDejaVuSansBold()));
  }
  static void TearDownTestSuite() { font_.reset(); }
  // The time scale is global and the tutorial tests end with it at 0. Without this reset the next
  // test would start with its game time frozen.
  ~InterfaceFitTest() override { Engine::Time::SetTimeScale(1.0f); }

  // What a label shows where it is drawn, in screen pixels, as the interface's renderer lays it
  // out: its text whole or cut short, at its size or shrunk to fit.
  static Gl::ShownText Shown(const Part& part) {
    // Dereferenced unchecked, so the part must carry a Label. Callers pass parts that were
    // collected as shown labels, or the rivals' name labels.
    const auto& label = *part.object->GetComponent<Engine::UI::Label>();
    return Gl::ShowLabel(*font_, label, label.fontSize * part.pixelsPerUnit, part.pixels.width);
  }
  static std::unique_ptr<Gl::FontAtlas> font_;

  // Looked up on each call, because several tests start a new scene in a loop and a kept reference
  // would outlive its raycaster.
  Engine::UI::UIRaycaster& Ui() const { return *FindComponent<Engine::UI::UIRaycaster>(); }

  // What shows on top, placed as the interface draws it. A control over the whole window (the
  // menu's start control, the settings panel's backdrop) covers what was drawn before it.
  std::vector<Part> ShownParts() const {
    const CanvasScale& canvas = Ui().Canvas();
    std::vector<Part> parts;
    // The walk begins at the canvas's own object with full opacity; placement and alpha build up
    // from there.
    Collect(Ui().GetGameObject(), DrawnPlacement::Canvas(canvas.RootRect()), 1.0f, canvas, parts);
    return parts;
  }

  // Goes depth first, a parent before its children, so the list is in drawing order. Alpha is
  // passed by value: a faded group dims its own subtree and leaves its siblings alone.
  static void Collect(const Engine::GameObject& object, const DrawnPlacement& parent, float alpha,
                      const CanvasScale& canvas, std::vector<Part>& parts) {
    // Returning here drops the whole subtree, which is why checking the object's own flag is
    // enough: children of an inactive parent are not reached.
    if (!object.ActiveSelf()) return;
    const DrawnPlacement placement = parent.Child(object, canvas.RootRect());
    if (const auto* group = object.GetComponent<Engine::UI::CanvasGroup>(); group && group->Enabled()) {
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
      alpha *= group->Alpha();
    }
    // Only full transparency hides a part. One that is still fading in counts as shown, at
    // whatever place and scale it has then, so tests let windows settle before they measure.
    if (alpha <= 0.0f) return;
    const Rect drawn = placement.Drawn();
    // Canvas y grows upwards and screen y downwards, so the top edge is YMax on the canvas and
    // becomes the rectangle's y on the screen.
    const Engine::UI::Vector2 topLeft = canvas.CanvasToScreen({drawn.x, drawn.YMax()});
    const Part part{&object,
                    {topLeft.x, topLeft.y, drawn.width * canvas.scale, drawn.height * canvas.scale},
                    IsControl(object),
                    placement.scale.y * canvas.scale};
    // The covering control empties the list and is not added itself, so its overlap with
    // everything on it is not reported. Its children are still collected below, as are objects
    // drawn later. This depends on the walk following the drawing order.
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
    // The window is left at the last size of the list, 2560 x 1080, so a test that taps or
    // measures afterwards sets its own size first.
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(state + " at " + std::to_string(static_cast<int>(screen.width)) + " x " +
                   std::to_string(static_cast<int>(screen.height)));
      Ui().SetScreenSize(screen.width, screen.height);
      const std::vector<Part> parts = ShownParts();
      // Keeps an empty screen from passing, since the loops below would then check nothing. A
      // failed ASSERT leaves this function only; the calling test goes on.
      ASSERT_GE(parts.size(), 2u) << "nothing shows";
      for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i].pixels, screen)) << Describe(parts[i]) << " leaves the window";
        // Starting at i + 1 compares each pair once and no part with itself.
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
          // Checking one direction is enough: an ancestor is collected before its descendants, so
          // it has the lower index.
          if (IsAncestor(*parts[i].object, *parts[j].object)) continue;  // a button's own text
          EXPECT_FALSE(Overlap(parts[i].pixels, parts[j].pixels))
              << Describe(parts[i]) << " overlaps " << Describe(parts[j]);
        }
        if (!parts[i].control) {
          const Gl::ShownText shown = Shown(parts[i]);
          EXPECT_FALSE(shown.text.empty()) << Describe(parts[i]) << " shows nothing of its text";
          // The size tested is the one left after shrinking to fit, so a label that starts out
          // large enough can still fail in a narrow window.
          EXPECT_GE(font_->EmSize(shown.size), kLeastTextPixels)
              << Describe(parts[i]) << " draws \"" << shown.text << "\" " << font_->EmSize(shown.size) << " px high";
          continue;
        }
        const Rect& at = parts[i].pixels;
        // The raycaster works in canvas units, so the pixel centre is converted back, undoing the
        // CanvasToScreen step in Collect.
        const Engine::UI::Vector2 centre =
            Ui().Canvas().ScreenToCanvas(at.x + at.width * 0.5f, at.y + at.height * 0.5f);
        // The hit must be this very object. Another control lying over the centre, or a child that
        // catches the ray instead, fails the check.
        EXPECT_EQ(Ui().Raycast(centre), parts[i].object) << Describe(parts[i]) << " is not hit where it is drawn";
      }
    }
  }

  // A tap where a script's finger lands by default: the middle of the lower half.
  void TapLowerMiddle(const Screen& screen) {
    // The size is set before the finger is queued, so that the screen position is read against the
    // new window. At 450 x 800 the finger lands at (225, 560).
    Ui().SetScreenSize(screen.width, screen.height);
    scene->GetInput().QueueFingerDownOnScreen(0, screen.width * 0.5f, screen.height * 0.7f);
    // A frame runs between press and release, so the interface sees them as two separate events.
    StepFrames(1);
    scene->GetInput().QueueFingerUp(0, screen.width * 0.5f, screen.height * 0.7f);
    StepFrames(1);
  }

  // Long enough for any window's fade and entrance to end.
  void Settle() { StepFrames(120 * 4); }

  // Where an object is drawn, in screen pixels (y down).
  Rect Pixels(const Engine::GameObject& object) const {
    const CanvasScale& canvas = Ui().Canvas();
    // Works from the object alone: unlike ShownParts it ignores whether the object is active,
    // faded or covered, so callers check visibility themselves where it matters.
    const Rect drawn = Engine::UI::PlacementOf(object, canvas.RootRect()).Drawn();
    const Engine::UI::Vector2 topLeft = canvas.CanvasToScreen({drawn.x, drawn.YMax()});
    return {topLeft.x, topLeft.y, drawn.width * canvas.scale, drawn.height * canvas.scale};
  }

  // A tap at the centre of where an object is drawn.
  void TapOn(const Engine::GameObject& object) {
    // The centre is measured once, before the press, and used for the release too. A button that
    // shrinks or moves when pressed therefore does not shift the finger.
    const Rect at = Pixels(object);
    scene->GetInput().QueueFingerDownOnScreen(0, at.x + at.width * 0.5f, at.y + at.height * 0.5f);
    StepFrames(1);
    scene->GetInput().QueueFingerUp(0, at.x + at.width * 0.5f, at.y + at.height * 0.5f);
    StepFrames(1);
  }

  // The label named `label` under the object named `parent` in a window.
  Engine::UI::Label& LabelIn(std::string_view window, std::string_view parent, std::string_view label) const {
    // The parent's name is needed because both coin counters hold labels called "Caption" and
    // "Value". The first match is returned, and the window itself must exist, as it is
    // dereferenced unchecked.
    for (Engine::UI::Label* found : FindObject(window)->GetComponentsInChildren<Engine::UI::Label>(true)) {
      if (found->GetGameObject().Name() == label && found->GetTransform().Parent()->GetGameObject().Name() == parent) {
        return *found;
      }
    }
    // Throwing lets the method return a reference; GoogleTest reports the exception as a failure
    // of the running test.
    throw std::runtime_error("no label " + std::string(label) + " under " + std::string(parent));
  }
};

std::unique_ptr<Gl::FontAtlas> InterfaceFitTest::font_;

// The contrast ratio of two opaque colours, as readability guidelines measure it.
double Contrast(Engine::Color a, Engine::Color b) {
  // Relative luminance runs from 0 for black to 1 for white, as the three weights add up to 1.
  // Alpha is ignored, hence the call for opaque colours.
  auto luminance = [](Engine::Color c) {
    // Undoes the sRGB curve, which is a straight line near black and a power above it. Channels
    // are expected in 0 to 1.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // Taking the larger over the smaller makes the order of the arguments irrelevant. White on black
  // gives 1.05 / 0.05 = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(InterfaceFitTest, TheMenuFitsEveryWindowAndATapInItsLowerMiddleStartsPlay) {
  GameSceneOptions options;
  options.usernamesText = "Dash\nSprout\nPip\nColaKid\nAnna\n";
  StartAndBuildTower(options);
  ExpectFitsEveryWindow("menu");
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.width)) + " x " +
                 std::to_string(static_cast<int>(screen.height)));
    // A tap that works leaves the menu, so each window shape needs a fresh scene.
    StartAndBuildTower(options);
    TapLowerMiddle(screen);
    EXPECT_EQ(State().gameStatus, GameStatus::Ride) << "the tap did not start play";
  }
}

TEST_F(InterfaceFitTest, TheMenusWatchPillMirrorsItsTotalAndItsListOfSixRunsFitsEveryWindow) {
  GameSceneOptions options;
  options.usernamesText = "Dash\nSprout\nPip\nColaKid\nAnna\n";
  options.watchable = {"BEST: LEVEL 12, 87 BLOCKS",
                       "LEVEL 14 WON",
                       "LEVEL 13 FAILED",
                       "LEVEL 12 WON",
                       "LEVEL 11 WON",
                       "LEVEL 10 FAILED"};
  StartAndBuildTower(options);
  ExpectFitsEveryWindow("menu with runs to watch");
  const Engine::GameObject& pill = *FindObject("Watch Button");
  // The pill is reached through its caption because the name "Total Money" is used in the play
  // screen as well; looking inside "Menu" picks the right one.
  const Engine::GameObject& total = LabelIn("Menu", "Total Money", "Caption").GetTransform().Parent()->GetGameObject();
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.width)) + " x " +
                 std::to_string(static_cast<int>(screen.height)));
    Ui().SetScreenSize(screen.width, screen.height);
    const Rect at = Pixels(pill);
    const Rect mirrored = Pixels(total);
    EXPECT_NEAR(at.y, mirrored.y, kSlack);
    EXPECT_NEAR(at.height, mirrored.height, kSlack);
    EXPECT_NEAR(at.width, mirrored.width, kSlack);
    // The gap on the right of one pill must equal the gap on the left of the other: in a window
    // 450 wide, a total that starts at x = 10 asks for a watch pill that ends at 440.
    EXPECT_NEAR(screen.width - at.XMax(), mirrored.x, kSlack);
  }
  // The loop above ended on the ultrawide window; the tap is made in the portrait one.
  Ui().SetScreenSize(450, 800);
  TapOn(pill);
  ASSERT_TRUE(FindObject("Watch Panel")->ActiveInHierarchy()) << "the tap did not open the list";
  ExpectFitsEveryWindow("the list of runs to watch");
}

TEST_F(InterfaceFitTest, TheNoteThatProgressIsNotSavedFitsEveryWindowOnTheMenuAndInPlay) {
  // The scene runs on this local store, so the store has to outlive it.
  UnsavedStore unsaved;
  StartSceneOn(unsaved);
  StepFrames(kFramesToFirstTower);
  ASSERT_TRUE(FindObject("Save Notice")->ActiveInHierarchy());
  ExpectFitsEveryWindow("menu with the note");
  // Without this the tutorial's hint could come up during play and freeze the time scale.
  SkipTutorial();
  Screens().StartGame();
  Settle();
  ExpectFitsEveryWindow("play with the note");
  // Ends the scene while the store still exists. The fixture's own teardown runs after the test
  // body's locals are destroyed, which would be too late.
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
    // A pointer to member function lets one loop drive both windows.
    void (Vantor::UI::UIManager::*show)();
  };
  for (const Result& result :
       {Result{"win", &Vantor::UI::UIManager::ShowWinScreen}, Result{"lose", &Vantor::UI::UIManager::ShowLoseSrceen}}) {
    // Each result gets its own scene, so the losing window is not measured with the winning one
    // still up.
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
  // Waits at most 1200 frames for both conditions: the hint being active and time standing still.
  // The tutorial is deliberately left on here, unlike in the other play tests.
  ASSERT_GT(StepUntil([] { return Learn::Instance->HintActive() && Engine::Time::TimeScale() == 0.0f; }, 120 * 10), 0)
      << "no hint";
  ExpectFitsEveryWindow("tutorial");
}

TEST_F(InterfaceFitTest, APricePillIsGreyWhileItsCardCostsMoreThanTheCoinsAndColouredOnceTheyReachIt) {
  StartAndBuildTower();
  const auto& panels = Screens().upgradePanels;
  ASSERT_EQ(panels.size(), 3u);
  // If the two colours were equal, the comparison in shows() would hold whatever the state.
  ASSERT_NE(panels[0].affordable, panels[0].outOfReach);
  auto shows = [&](std::size_t card, bool affordable) {
    return panels[card].price->color == (affordable ? panels[card].affordable : panels[card].outOfReach);
  };
  struct Case {
    int money;
    bool affordable;
  };
  // The first card's price stands for all three, as the loop below expects every card to change
  // colour at the same sum. Giving the cards different starting prices would break this test.
  const int price = State().playerData->playerUpgradeData[0].upgradeCost;
  // The middle two cases sit on either side of the limit: one coin short is still grey, the exact
  // price is already coloured.
  for (const Case& c : {Case{0, false}, Case{price - 1, false}, Case{price, true}, Case{price * 5, true}}) {
    SCOPED_TRACE(c.money);
    State().playerData->money = c.money;
    // The colour is read only after a frame has run, which gives the cards a chance to take in the
    // new sum.
    StepFrames(1);
    for (std::size_t card = 0; card < panels.size(); ++card) EXPECT_TRUE(shows(card, c.affordable)) << card;
  }
  // Bought with a tap on the card, the dearer next level is out of reach of what is left.
  Ui().SetScreenSize(450, 800);
  // Exactly one purchase's worth, so what remains reaches neither the first card's next level nor
  // the second card.
  State().playerData->money = price;
  StepFrames(1);
  TapOn(*FindObject("Upgrade 1"));
  ASSERT_EQ(State().playerData->playerUpgradeData[0].upgradeLevel, 2) << "the tap did not buy";
  // The menu's start control covers the window, so this shows that a tap on a card buys without
  // also starting play.
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  EXPECT_TRUE(shows(0, false));
  EXPECT_TRUE(shows(1, false));
}

TEST_F(InterfaceFitTest, TheHudsCoinCountersSayWhatTheyCountBesideTheirFigures) {
  StartAndBuildTower();
  SkipTutorial();
  State().playerData->money = 250;
  Screens().StartGame();
  // Coins earned in the level are added after the start and must stay apart from the total: the
  // counters should read 250 and 30, not 280.
  StaticManager::AddMoneyOnLevel(30);
  Settle();
  struct Counter {
    const char* name;
    const char* caption;
    const char* value;
  };
  for (const Counter& c : {Counter{"Total Money", "TOTAL", "250"}, Counter{"Level Money", "THIS LEVEL", "30"}}) {
    SCOPED_TRACE(c.name);
    Engine::UI::Label& caption = LabelIn("In Game", c.name, "Caption");
    Engine::UI::Label& value = LabelIn("In Game", c.name, "Value");
    EXPECT_EQ(caption.Text(), c.caption);
    EXPECT_EQ(value.Text(), c.value);
    for (const Screen& screen : kScreens) {
      Ui().SetScreenSize(screen.width, screen.height);
      const Rect pill = Pixels(caption.GetTransform().Parent()->GetGameObject());
      for (const Engine::UI::Label* label : {&caption, &value}) {
        const Rect at = Pixels(label->GetGameObject());
        // The left edge has to hold exactly, while the other three sides get half a pixel for
        // rounding.
        EXPECT_TRUE(at.x >= pill.x && at.XMax() <= pill.XMax() + kSlack && at.y >= pill.y - kSlack &&
                    at.YMax() <= pill.YMax() + kSlack)
            << label->Text() << " leaves its pill at " << screen.width << " x " << screen.height;
      }
      EXPECT_FALSE(Overlap(Pixels(caption.GetGameObject()), Pixels(value.GetGameObject())));
    }
  }
}

// The HUD's two coin counters side by side with a gap between them at every shape, 9:16 (where
// they once touched) among them.
TEST_F(InterfaceFitTest, TheHudsCoinCountersStandApartAtEveryWindow) {
  StartAndBuildTower();
  SkipTutorial();
  Screens().StartGame();
  Settle();
  const Engine::GameObject& total =
      LabelIn("In Game", "Total Money", "Caption").GetTransform().Parent()->GetGameObject();
  const Engine::GameObject& level =
      LabelIn("In Game", "Level Money", "Caption").GetTransform().Parent()->GetGameObject();
  // Has its own list because kScreens holds just one 9:16 shape; 1080 x 1920 and 720 x 1280 add
  // two more at other scales.
  for (const Screen& screen : {Screen{450, 800}, Screen{1080, 1920}, Screen{720, 1280}, Screen{320, 480},
                               Screen{800, 800}, Screen{1920, 1080}, Screen{2560, 1080}, Screen{720, 1600}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.width)) + " x " +
                 std::to_string(static_cast<int>(screen.height)));
    Ui().SetScreenSize(screen.width, screen.height);
    const Rect left = Pixels(total);
    const Rect right = Pixels(level);
    EXPECT_NEAR(left.y, right.y, kSlack) << "not side by side";
    // The gap is in screen pixels, not canvas units, so it must hold at the smallest scale too. A
    // left pill ending at x = 200 needs the right one to start at 206 or beyond.
    EXPECT_GE(right.x - left.XMax(), 6.0f) << "the pills touch";
  }
}

TEST_F(InterfaceFitTest, EveryRivalNameIsDrawnAtOneSizeWholeWhereItsBarHoldsItAndCutWhereNot) {
  GameSceneOptions options;
  // The names have 4, 12, 13 and 21 characters, so they run out of room at different bar widths.
  // The last is expected to be cut in every case below.
  options.usernamesText = "Dash\nCaptainCrumb\nBlockBuster99\nMaximilianTheGreatest\n";
  StartAndBuildTower(options);
  struct Case {
    Screen screen;
    std::set<std::string> whole;  // the names shown whole; the others end in an ellipsis
  };
  const Case cases[] = {
      {{450, 800}, {"Dash"}},
      {{1080, 1920}, {"Dash"}},
      {{320, 480}, {"Dash"}},
      {{1000, 1000}, {"Dash", "CaptainCrumb", "BlockBuster99"}},
      {{1920, 1080}, {"Dash", "CaptainCrumb", "BlockBuster99"}},
      {{2560, 1080}, {"Dash", "CaptainCrumb", "BlockBuster99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.screen.width)) + " x " +
                 std::to_string(static_cast<int>(c.screen.height)));
    Ui().SetScreenSize(c.screen.width, c.screen.height);
    std::set<std::string> names;
    std::set<std::string> whole;
    for (const Part& part : ShownParts()) {
      // Other objects may be called "Name" too, so the label must also sit somewhere under
      // "Rivals".
      if (part.object->Name() != "Name" || !IsAncestor(*FindObject("Rivals"), *part.object)) continue;
      const std::string& name = part.object->GetComponent<Engine::UI::Label>()->Text();
      names.insert(name);
      const Gl::ShownText shown = Shown(part);
      // At the label's own size, never shrunk.
      EXPECT_FLOAT_EQ(shown.size, part.object->GetComponent<Engine::UI::Label>()->fontSize * part.pixelsPerUnit)
          << name;
      if (shown.text == name) {
        whole.insert(name);
      } else {
        // What precedes the three dots must be the start of the real name, as in "Captain..." for
        // "CaptainCrumb". The ends_with test comes first and guarantees at least three characters,
        // so the subtraction cannot wrap below zero.
        EXPECT_TRUE(shown.text.ends_with("...") && name.starts_with(shown.text.substr(0, shown.text.size() - 3)))
            << name << " shows as " << shown.text;
      }
    }
    // Comparing whole sets catches a missing rival as well as an unexpected one, though a name
    // shown twice would go unnoticed.
    EXPECT_EQ(names, (std::set<std::string>{"Dash", "CaptainCrumb", "BlockBuster99", "MaximilianTheGreatest"}));
    EXPECT_EQ(whole, c.whole);
  }
}

TEST_F(InterfaceFitTest, TheTutorialHintReadsOnItsPanelAndThePanelFitsTheWindow) {
  StartAndBuildTower({}, 4);
  Screens().StartGame();
  ASSERT_GT(StepUntil([] { return Learn::Instance->HintActive() && Engine::Time::TimeScale() == 0.0f; }, 120 * 10), 0)
      << "no hint";
  const Engine::GameObject& panel = *FindObject("Hint Panel");
  ASSERT_TRUE(panel.ActiveInHierarchy());
  const auto& panelImage = *panel.GetComponent<Engine::UI::Image>();
  const Engine::UI::Label& hint = LabelIn("Tutorial", "Hint Panel", "Hint");
  EXPECT_EQ(hint.Text(), Learn::kHintText);
  // Needed for the next check as well: Contrast ignores alpha, so its result means something only
  // on an opaque panel.
  EXPECT_EQ(panelImage.color.a, 1.0f) << "the sky shows through";
  // 4.5 to 1 is the minimum contrast that WCAG level AA sets for text of normal size.
  EXPECT_GE(Contrast(hint.color, panelImage.color), 4.5);
  for (const Screen& screen : {Screen{450, 800}, Screen{800, 450}, Screen{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.width)) + " x " +
                 std::to_string(static_cast<int>(screen.height)));
    Ui().SetScreenSize(screen.width, screen.height);
    const Rect at = Pixels(panel);
    EXPECT_TRUE(Inside(at, screen));
    const Rect text = Pixels(hint.GetGameObject());
    // No slack is given here: the text's rectangle must lie wholly within the panel's.
    EXPECT_TRUE(text.x >= at.x && text.XMax() <= at.XMax() && text.y >= at.y && text.YMax() <= at.YMax());
    // The hand and its ring lie on the panel too.
    for (const Engine::UI::Image* part : panel.GetComponentsInChildren<Engine::UI::Image>(true)) {
      const Rect shape = Pixels(part->GetGameObject());
      EXPECT_TRUE(shape.x >= at.x && shape.XMax() <= at.XMax() && shape.y >= at.y && shape.YMax() <= at.YMax())
          << part->GetGameObject().Name();
    }
  }
  // The hand presses and lets go while the game stands frozen.
  const Engine::Transform& hand = *FindObject("Hand Anchor")->GetTransform().GetChild(0);
  std::vector<float> scales;
  // Takes 36 samples over 360 frames, one after every tenth frame.
  for (int frame = 0; frame < 120 * 3; frame += 10) {
    StepFrames(10);
    scales.push_back(hand.LocalScale().x);
  }
  // At least one sample must catch the hand pressed, below nine tenths of its size.
  EXPECT_LT(*std::min_element(scales.begin(), scales.end()), 0.9f);
  // The largest sample must be exactly 1, so the hand returns to full size and is not seen to grow
  // past it.
  EXPECT_EQ(*std::max_element(scales.begin(), scales.end()), 1.0f);
  // Time is still frozen after all those frames, so the hand's movement cannot have come from
  // scaled game time.
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

}  // namespace
