// The interface model: rect layout, canvas scaling, canvas groups, hit-testing and routing touches.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_position.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_raycaster.h"
#include "engine_test_support.h"

namespace {

using Engine::Finger;
using Engine::GameObject;
using Engine::Transform;
using Engine::UI::Button;
using Engine::UI::CanvasGroup;
using Engine::UI::Rect;
using Engine::UI::RectTransform;
using Engine::UI::ScaleFor;
using Engine::UI::Toggle;
using Engine::UI::UIRaycaster;
using Engine::UI::Vector2;

::testing::AssertionResult SameRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  // Layout works in floats, so each of the four numbers may differ by the tolerance. On failure
  // both rectangles are printed, as a bare false would not show which side moved.
  if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
      std::abs(actual.width - expected.width) <= tolerance && std::abs(actual.height - expected.height) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.width << " x "
                                       << actual.height << ") is not (" << expected.x << ", " << expected.y << ", "
                                       << expected.width << " x " << expected.height << ")";
}

::testing::AssertionResult SamePoint(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
  if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

// Adds shorthand for building elements to the scene fixture. A null parent puts the element at the
// top of the scene, where it is laid out on the 720 x 1280 reference canvas unless a test passes
// another rectangle.
class UILayerTest : public EngineTest::SceneTest {
 protected:
  // An element with its anchors, pivot, position and size.
  RectTransform* Element(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rect = Create(name, parent)->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }
  // A fixed-size element placed by its lower-left corner on its parent's lower-left corner.
  RectTransform* Placed(const std::string& name, Transform* parent, Rect at) {
    // With both anchors and the pivot at (0, 0) the anchors span nothing, so sizeDelta is the
    // whole size and anchoredPosition is the lower-left corner itself.
    return Element(name, parent, {0, 0}, {0, 0}, {0, 0}, {at.x, at.y}, {at.width, at.height});
  }
  Button* PlacedButton(const std::string& name, Transform* parent, Rect at) {
    return Placed(name, parent, at)->GetGameObject().AddComponent<Button>();
  }
};

// Layout

TEST_F(UILayerTest, StretchedAnchorsFollowTheCanvasAndItsMargins) {
  // The rule behind the numbers in these layout tests: the size is the span between the anchors
  // plus sizeDelta, and the pivot lies at the same fraction of that span, moved by
  // anchoredPosition.
  auto* full = Element("full", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  EXPECT_TRUE(SameRect(full->WorldRect(), {0, 0, 720, 1280}));

  // A negative sizeDelta is a margin shared out by the pivot: 720 - 40 = 680 wide and 1280 - 60 =
  // 1220 high. Centred on (360, 640), that leaves 20 at each side and 30 above and below.
  auto* inset = Element("inset", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60});
  EXPECT_TRUE(SameRect(inset->WorldRect(), {20, 30, 680, 1220}));

  // The anchors differ in x alone, so the width follows the canvas while the height is the plain
  // 100 of sizeDelta.
  auto* bottomBar = Element("bottom bar", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 100});
  EXPECT_TRUE(SameRect(bottomBar->WorldRect(), {0, 10, 720, 100}));

  // A stretched element shrinks towards its pivot.
  auto* shrunk = Element("shrunk", nullptr, {0, 0}, {1, 1}, {0, 0}, {10, 0}, {-100, -80});
  EXPECT_TRUE(SameRect(shrunk->WorldRect(), {10, 0, 620, 1200}));
  // The pivot now sits on the top-right corner of the span, moved 10 to the right: x = 720 + 10 -
  // 620 = 110 and y = 1280 - 1200 = 80. The size does not depend on the pivot.
  shrunk->pivot = {1, 1};
  EXPECT_TRUE(SameRect(shrunk->WorldRect(), {110, 80, 620, 1200}));
}

TEST_F(UILayerTest, AStretchedElementGrowsWithTheCanvasUpToItsWidestAboutItsPivot) {
  // From the left edge to 130 short of the middle, as wide as 400 at most.
  auto* bar = Element("bar", nullptr, {0, 1}, {0.5f, 1}, {0, 1}, {20, 0}, {-150, 50});
  bar->maxWidth = 400;
  // Half of 720 less 150 gives 210. At a width of 1000 it is 350, still under the limit, and at
  // 2000 it would be 850, so maxWidth holds it at 400.
  EXPECT_TRUE(SameRect(bar->WorldRect({0, 0, 720, 1280}), {20, 1230, 210, 50}));
  EXPECT_TRUE(SameRect(bar->WorldRect({0, 0, 1000, 1280}), {20, 1230, 350, 50}));
  EXPECT_TRUE(SameRect(bar->WorldRect({0, 0, 2000, 1280}), {20, 1230, 400, 50}));
  // The limit is applied before the pivot places the rectangle. The right edge is at 1000 + 20 =
  // 1020, so a bar of 400 starts at 620. If it were placed first and cut afterwards it would start
  // at 170.
  bar->pivot = {1, 1};
  EXPECT_TRUE(SameRect(bar->WorldRect({0, 0, 2000, 1280}), {620, 1230, 400, 50}));
  // A maxWidth of zero means no limit, not a width of nothing: the bar is 850 wide again and
  // starts at 1020 - 850 = 170.
  bar->maxWidth = 0;
  EXPECT_TRUE(SameRect(bar->WorldRect({0, 0, 2000, 1280}), {170, 1230, 850, 50}));
}

TEST_F(UILayerTest, CentredAndCornerAnchorsPlaceThePivot) {
  // The pivot lands on (360 + 10, 640 - 20) = (370, 620). Half the size is taken off to reach the
  // lower-left corner, (270, 570).
  auto* centred = Element("centred", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {200, 100});
  EXPECT_TRUE(SameRect(centred->WorldRect(), {270, 570, 200, 100}));

  // Offsets from the top-right corner are negative to go inwards: 720 - 10 - 100 = 610 and 1280 -
  // 15 - 50 = 1215.
  auto* topRight = Element("top right", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -15}, {100, 50});
  EXPECT_TRUE(SameRect(topRight->WorldRect(), {610, 1215, 100, 50}));

  auto* bottomLeft = Element("bottom left", nullptr, {0, 0}, {0, 0}, {0, 0}, {5, 7}, {30, 40});
  EXPECT_TRUE(SameRect(bottomLeft->WorldRect(), {5, 7, 30, 40}));

  // A pivot off the centre moves the rectangle around the same anchor point.
  auto* topLeftPivot = Element("pivoted", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {80, 60});
  // The top-left corner is on the canvas centre, so the rectangle starts at x = 360 and hangs down
  // to y = 640 - 60 = 580.
  EXPECT_TRUE(SameRect(topLeftPivot->WorldRect(), {360, 580, 80, 60}));
}

TEST_F(UILayerTest, NestedElementsLayOutInsideTheirParents) {
  // Each level is worked out from the rectangle above it. The body is the panel less 10 on each
  // side, (170, 350) with 380 x 580. The corner hangs from its top, 350 + 580 - 50 = 880, and the
  // half takes its right lower quarter, 190 x 290 from x = 360.
  auto* panel = Element("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 600});
  auto* body = Element("body", &panel->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  auto* corner = Element("corner", &body->GetTransform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {50, 50});
  auto* half = Element("half", &body->GetTransform(), {0.5f, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});

  EXPECT_TRUE(SameRect(panel->WorldRect(), {160, 340, 400, 600}));
  EXPECT_TRUE(SameRect(body->WorldRect(), {170, 350, 380, 580}));
  EXPECT_TRUE(SameRect(corner->WorldRect(), {170, 880, 50, 50}));
  EXPECT_TRUE(SameRect(half->WorldRect(), {360, 350, 190, 290}));

  // Moving the parent moves the whole subtree.
  panel->anchoredPosition = {100, -100};
  EXPECT_TRUE(SameRect(corner->WorldRect(), {270, 780, 50, 50}));
  EXPECT_TRUE(SameRect(half->WorldRect(), {460, 250, 190, 290}));
}

TEST_F(UILayerTest, AParentWithoutARectTransformIsTheCanvasRoot) {
  GameObject* holder = Create("holder");
  // This position must have no effect. The inner element is held by the canvas's lower-right
  // corner, 720 - 100 = 620, and would be off by 500 both ways if the holder counted.
  holder->GetTransform().SetLocalPosition({500, 500, 0});
  auto* inner = Element("inner", &holder->GetTransform(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100});
  EXPECT_TRUE(SameRect(inner->WorldRect(), {620, 0, 100, 100}));

  // An element under a plain object under an element still starts from the canvas.
  auto* outer = Element("outer", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The plain object breaks the chain: stretched fills the whole canvas and not the 10 x 10 outer
  // element two levels up.
  GameObject* plain = Create("plain", &outer->GetTransform());
  auto* stretched = Element("stretched", &plain->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  EXPECT_TRUE(SameRect(stretched->WorldRect(), {0, 0, 720, 1280}));
}

TEST_F(UILayerTest, ATallerCanvasMovesTopAnchoredElementsUp) {
  // 1080 x 2340 pixels at scale 1.5 make a canvas of 720 x 1560. The header hangs from the top at
  // 1560 - 200 = 1360, and the title is centred in it on (360, 1460).
  const Rect tall = ScaleFor(1080, 2340).RootRect();
  auto* header = Element("header", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
  auto* title = Element("title", &header->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
  EXPECT_TRUE(SameRect(header->WorldRect(tall), {0, 1360, 720, 200}));
  EXPECT_TRUE(SameRect(title->WorldRect(tall), {310, 1440, 100, 40}));
  // Without an argument the reference height still counts, so the header is back at 1280 - 200 =
  // 1080. The tall rectangle of the calls before leaves nothing behind.
  EXPECT_TRUE(SameRect(header->WorldRect(), {0, 1080, 720, 200}));
}

// Canvas scaling

TEST_F(UILayerTest, TheCanvasHoldsTheWholeReferenceSizeOnAnyScreen) {
  // The scale is the smaller of width / 720 and height / 1280. The side that sets it keeps its
  // reference length and the other gets the same or more, so a layout made for the reference size
  // is not cut off.
  const auto reference = ScaleFor(720, 1280);
  EXPECT_FLOAT_EQ(reference.scale, 1.0f);
  EXPECT_FLOAT_EQ(reference.width, 720.0f);
  EXPECT_FLOAT_EQ(reference.height, 1280.0f);

  const auto fullHd = ScaleFor(1080, 1920);
  EXPECT_FLOAT_EQ(fullHd.scale, 1.5f);
  EXPECT_FLOAT_EQ(fullHd.width, 720.0f);
  EXPECT_FLOAT_EQ(fullHd.height, 1280.0f);

  // The width decides: 1080 / 720 = 1.5 is less than 2340 / 1280, about 1.83. The spare height
  // becomes canvas, 2340 / 1.5 = 1560.
  const auto tall = ScaleFor(1080, 2340);
  EXPECT_FLOAT_EQ(tall.scale, 1.5f);
  EXPECT_FLOAT_EQ(tall.width, 720.0f);
  EXPECT_FLOAT_EQ(tall.height, 1560.0f);
  EXPECT_TRUE(SameRect(tall.RootRect(), {0, 0, 720, 1560}));

  // A screen wider than 9:16 keeps the reference height: the canvas grows sideways.
  const auto landscape = ScaleFor(1280, 720);
  EXPECT_FLOAT_EQ(landscape.scale, 0.5625f);
  EXPECT_FLOAT_EQ(landscape.width, 1280.0f / 0.5625f);
  EXPECT_FLOAT_EQ(landscape.height, 1280.0f);
  // Here the height decides, 800 / 1280 = 0.625 against 800 / 720, and the width grows to 800 /
  // 0.625 = 1280.
  const auto square = ScaleFor(800, 800);
  EXPECT_FLOAT_EQ(square.scale, 0.625f);
  EXPECT_TRUE(SameRect(square.RootRect(), {0, 0, 1280, 1280}));

  // An empty window is taken as the reference screen.
  const auto empty = ScaleFor(0, 0);
  // By the plain formula the scale would be 0, and every conversion from pixels divides by it.
  EXPECT_FLOAT_EQ(empty.scale, 1.0f);
  EXPECT_FLOAT_EQ(empty.height, 1280.0f);
}

TEST_F(UILayerTest, ScreenPixelsMapToCanvasUnitsWithYUp) {
  const auto reference = ScaleFor(720, 1280);
  // Pixels count down from the top and canvas units up from the bottom, so y is the canvas height
  // less pixels / scale: 1280 - 1000 = 280 for the second point.
  EXPECT_TRUE(SamePoint(reference.ScreenToCanvas(0, 0), {0, 1280}));
  EXPECT_TRUE(SamePoint(reference.ScreenToCanvas(100, 1000), {100, 280}));

  const auto fullHd = ScaleFor(1080, 1920);
  EXPECT_TRUE(SamePoint(fullHd.ScreenToCanvas(540, 960), {360, 640}));
  EXPECT_TRUE(SamePoint(fullHd.ScreenToCanvas(1080, 1920), {720, 0}));

  const auto tall = ScaleFor(1080, 2340);
  EXPECT_TRUE(SamePoint(tall.ScreenToCanvas(0, 0), {0, 1560}));
  // 1170 / 1.5 = 780, taken from the tall canvas's own height: 1560 - 780 = 780. Using the
  // reference height here would give 500.
  EXPECT_TRUE(SamePoint(tall.ScreenToCanvas(540, 1170), {360, 780}));
  EXPECT_TRUE(SamePoint(tall.CanvasToScreen({360, 780}), {540, 1170}));
  EXPECT_TRUE(SamePoint(tall.CanvasToScreen({720, 1560}), {1080, 0}));
  // A point off any line of symmetry, so a swapped axis or a missed flip would show: it becomes
  // (82, 1256) and has to come back as (123, 456).
  const Vector2 there = tall.ScreenToCanvas(123, 456);
  EXPECT_TRUE(SamePoint(tall.CanvasToScreen(there), {123, 456}));

  const auto landscape = ScaleFor(1280, 720);
  EXPECT_TRUE(SamePoint(landscape.ScreenToCanvas(640, 360), {1280.0f / 0.5625f / 2, 640}));
  EXPECT_TRUE(SamePoint(landscape.CanvasToScreen({0, 1280}), {0, 0}));
}

// Canvas groups

TEST_F(UILayerTest, CanvasGroupsMultiplyAlphaAndAnyOffSwitchWins) {
  GameObject* window = Create("window");
  GameObject* panel = Create("panel", &window->GetTransform());
  GameObject* leaf = Create("leaf", &panel->GetTransform());
  GameObject* loose = Create("loose");

  auto* windowGroup = window->AddComponent<CanvasGroup>();
  auto* panelGroup = panel->AddComponent<CanvasGroup>();
  // Alphas multiply on the way up from an object to the top, so the leaf gets 0.4 x 0.5 = 0.2. For
  // the two switches a single false on that way is enough.
  windowGroup->SetAlpha(0.5f);
  panelGroup->SetAlpha(0.4f);
  panelGroup->interactable = false;

  auto state = Engine::UI::EffectiveGroupState(*leaf);
  EXPECT_NEAR(state.alpha, 0.2f, 1e-6f);
  EXPECT_FALSE(state.interactable);
  EXPECT_TRUE(state.blocksRaycasts);

  // The window is above the panel, so the panel's alpha and its switch do not reach it. Group
  // state passes down the tree, not up.
  state = Engine::UI::EffectiveGroupState(*window);
  EXPECT_FLOAT_EQ(state.alpha, 0.5f);
  EXPECT_TRUE(state.interactable);
  EXPECT_TRUE(state.blocksRaycasts);

  windowGroup->blocksRaycasts = false;
  EXPECT_FALSE(Engine::UI::EffectiveGroupState(*leaf).blocksRaycasts);
  EXPECT_FALSE(Engine::UI::EffectiveGroupState(*panel).blocksRaycasts);

  // A switched-off group counts for nothing.
  panelGroup->SetEnabled(false);
  state = Engine::UI::EffectiveGroupState(*leaf);
  EXPECT_FLOAT_EQ(state.alpha, 0.5f);
  EXPECT_TRUE(state.interactable);
  EXPECT_FALSE(state.blocksRaycasts);

  // With no group above it an object gets the neutral values, fully opaque and both switches on.
  state = Engine::UI::EffectiveGroupState(*loose);
  EXPECT_FLOAT_EQ(state.alpha, 1.0f);
  EXPECT_TRUE(state.interactable);
  EXPECT_TRUE(state.blocksRaycasts);
}

TEST_F(UILayerTest, CanvasGroupAlphaStaysBetweenZeroAndOne) {
  auto* group = Create("window")->AddComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  // Values out of range are pulled to the nearer end instead of being refused. As alphas are
  // multiplied down the tree, one above 1 would otherwise undo the fading of a parent.
  group->SetAlpha(1.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  group->SetAlpha(-0.25f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  group->SetAlpha(0.75f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
}

// Hit-testing

class RaycastTest : public UILayerTest {
 protected:
  // The raycaster searches below the object it is attached to, so tests hang their controls on
  // root. Anything created without a parent is outside its reach.
  void SetUp() override {
    canvas = Create("canvas");
    raycaster = canvas->AddComponent<UIRaycaster>();
    root = &canvas->GetTransform();
  }
  // Takes canvas units with y up, not screen pixels, and gives the object of the topmost control
  // there or null.
  GameObject* Hit(float x, float y) { return raycaster->Raycast({x, y}); }

  GameObject* canvas = nullptr;
  UIRaycaster* raycaster = nullptr;
  Transform* root = nullptr;
};

TEST_F(RaycastTest, TheLaterOfOverlappingControlsIsOnTop) {
  // The two squares share 200 to 300 on both axes. (250, 250) is in both and goes to the later
  // sibling, while (150, 150) and (350, 350) are each in one alone.
  Button* below = PlacedButton("below", root, {100, 100, 200, 200});
  Button* above = PlacedButton("above", root, {200, 200, 200, 200});

  EXPECT_EQ(Hit(250, 250), &above->GetGameObject());
  EXPECT_EQ(Hit(150, 150), &below->GetGameObject());
  EXPECT_EQ(Hit(350, 350), &above->GetGameObject());
  EXPECT_EQ(Hit(50, 50), nullptr);
  EXPECT_EQ(Hit(500, 150), nullptr);
  // Edges are inside.
  EXPECT_EQ(Hit(100, 100), &below->GetGameObject());
}

TEST_F(RaycastTest, ChildrenAreOnTopOfTheirParentAndLaterSubtreesOnTopOfBoth) {
  Button* panel = PlacedButton("panel", root, {0, 0, 400, 400});
  Button* inner = PlacedButton("inner", &panel->GetTransform(), {50, 50, 100, 100});
  GameObject* laterWindow = Create("later window", root);
  Button* deep = PlacedButton("deep", &laterWindow->GetTransform(), {120, 120, 100, 100});

  EXPECT_EQ(Hit(60, 60), &inner->GetGameObject());
  EXPECT_EQ(Hit(10, 10), &panel->GetGameObject());
  // (130, 130) lies in all three buttons: inner covers 50 to 150 and deep 120 to 220. Deep wins
  // though it is nested no deeper than inner, since its whole subtree comes after the panel's.
  EXPECT_EQ(Hit(130, 130), &deep->GetGameObject());
  EXPECT_EQ(Hit(300, 300), &panel->GetGameObject());
}

TEST_F(RaycastTest, InactiveSwitchedOffAndNonInteractableControlsLetTouchesThrough) {
  // All lie on the same square in the order they are made, so each later one would hide the base.
  // The base is hit only if all five above it step aside, each for a reason of its own.
  Button* base = PlacedButton("base", root, {0, 0, 300, 300});
  Button* hidden = PlacedButton("hidden", root, {0, 0, 300, 300});
  Button* disabled = PlacedButton("disabled", root, {0, 0, 300, 300});
  Button* locked = PlacedButton("locked", root, {0, 0, 300, 300});
  GameObject* hiddenParent = Create("hidden parent", root);
  PlacedButton("under hidden parent", &hiddenParent->GetTransform(), {0, 0, 300, 300});
  Button* greyed = PlacedButton("greyed", root, {0, 0, 300, 300});

  hidden->GetGameObject().SetActive(false);
  disabled->SetEnabled(false);
  locked->interactable = false;
  // The button under this parent stays active itself, so the search must look at the state of the
  // parents too.
  hiddenParent->SetActive(false);
  // A group on the control's own object counts as well as one on a parent.
  auto* group = greyed->GetGameObject().AddComponent<CanvasGroup>();
  group->interactable = false;

  EXPECT_EQ(Hit(150, 150), &base->GetGameObject());

  // Each one catches the touch again once switched back on.
  group->interactable = true;
  EXPECT_EQ(Hit(150, 150), &greyed->GetGameObject());
  // With greyed out of the way the next one down is the child of the inactive parent, still passed
  // over, and then locked, which answers once it is interactable again.
  greyed->GetGameObject().SetActive(false);
  locked->interactable = true;
  EXPECT_EQ(Hit(150, 150), &locked->GetGameObject());
}

// A control is hit where the interface draws it: its rectangle scaled by its own and its
// parent's scales, each about its pivot; scaled to nothing, or under a group faded out, nowhere.
TEST_F(RaycastTest, AControlIsHitOnlyWhereItsScalesAndItsGroupsDrawIt) {
  // One state of the button and its panel, a point in canvas units and whether the button is hit
  // there. The panel is no control, so a miss gives null.
  struct Case {
    const char* what;
    Engine::Vector3 buttonScale;
    Engine::Vector3 panelScale;
    float panelAlpha;
    Vector2 point;
    bool hit;
  };
  // The panel is 400 x 400 about the canvas centre (360, 640); the button 100 x 100 about
  // (460, 740) inside it.
  const Case cases[] = {
      {"unscaled, its centre", {1, 1, 1}, {1, 1, 1}, 1, {460, 740}, true},
      {"unscaled, near its corner", {1, 1, 1}, {1, 1, 1}, 1, {412, 692}, true},
      {"unscaled, outside", {1, 1, 1}, {1, 1, 1}, 1, {405, 685}, false},
      {"at scale 0, the point it shrank to", {0, 0, 0}, {1, 1, 1}, 1, {460, 740}, false},
      {"at scale 0 on one axis", {1, 0, 1}, {1, 1, 1}, 1, {460, 740}, false},
      {"half size, its centre", {0.5f, 0.5f, 1}, {1, 1, 1}, 1, {460, 740}, true},
      {"half size, where the full size would reach", {0.5f, 0.5f, 1}, {1, 1, 1}, 1, {420, 700}, false},
      {"its panel at half size, the moved centre", {1, 1, 1}, {0.5f, 0.5f, 1}, 1, {410, 690}, true},
      {"its panel at half size, the unscaled centre", {1, 1, 1}, {0.5f, 0.5f, 1}, 1, {460, 740}, false},
      {"its panel at scale 0, the panel's pivot", {1, 1, 1}, {0, 0, 0}, 1, {360, 640}, false},
      {"its panel at double size, the far corner", {1, 1, 1}, {2, 2, 1}, 1, {655, 935}, true},
      {"its panel at double size, below the corner", {1, 1, 1}, {2, 2, 1}, 1, {455, 735}, false},
      {"its panel faded out", {1, 1, 1}, {1, 1, 1}, 0, {460, 740}, false},
      {"its panel faded in part", {1, 1, 1}, {1, 1, 1}, 0.1f, {460, 740}, true},
  };
  // A parent's scale moves its child as well as resizing it. At half size the button's centre goes
  // from 100 to 50 off the panel's pivot, to (410, 690), and it covers 385 to 435 in x. At double
  // size it is centred on (560, 840) and starts at (460, 740), just past the missed point (455,
  // 735).
  auto* panel = Element("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();
  Button* button =
      Element("button", &panel->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {100, 100})
          ->GetGameObject()
          .AddComponent<Button>();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Both scales and the alpha are set again for each case, so nothing carries over from the one
    // before.
    button->GetTransform().SetLocalScale(test.buttonScale);
    panel->GetTransform().SetLocalScale(test.panelScale);
    group->SetAlpha(test.panelAlpha);
    EXPECT_EQ(Hit(test.point.x, test.point.y), test.hit ? &button->GetGameObject() : nullptr);
    // The same from a root below the canvas: the panel's scale still counts.
    EXPECT_EQ(Engine::UI::RaycastControls(button->GetGameObject(), test.point, raycaster->Canvas().RootRect()),
              test.hit ? &button->GetGameObject() : nullptr);
  }
}

TEST_F(RaycastTest, AHiddenWindowThatLetsRaycastsThroughDoesNotCatchTouches) {
  Button* play = PlacedButton("play", root, {100, 100, 200, 200});
  auto* window = Element("window", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* windowGroup = window->GetGameObject().AddComponent<CanvasGroup>();
  Button* close = PlacedButton("close", &window->GetTransform(), {0, 0, 720, 1280});

  // While the window is shown its close button covers the whole canvas and is later than play, so
  // it takes the touch meant for what is below.
  EXPECT_EQ(Hit(150, 150), &close->GetGameObject());

  windowGroup->SetAlpha(0.0f);
  windowGroup->blocksRaycasts = false;
  EXPECT_EQ(Hit(150, 150), &play->GetGameObject());
  // Play does not reach this point, so null here shows that the hidden close button catches
  // nothing anywhere else either.
  EXPECT_EQ(Hit(500, 900), nullptr);
}

TEST_F(RaycastTest, OnlyControlsCatchTouches) {
  Button* button = PlacedButton("button", root, {0, 0, 200, 200});
  Placed("picture", root, {0, 0, 400, 400})->GetGameObject().AddComponent<Engine::UI::Image>();
  // A control without a RectTransform has no place on the canvas.
  Create("unplaced", root)->AddComponent<Button>();

  // The picture is later than the button and covers it, yet has no say in touches. It neither
  // takes this one nor blocks it from the button below.
  EXPECT_EQ(Hit(100, 100), &button->GetGameObject());
  EXPECT_EQ(Hit(300, 300), nullptr);
}

TEST_F(RaycastTest, ControlsUnderAPlainObjectAreLaidOutFromTheCanvas) {
  auto* panel = Element("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  GameObject* holder = Create("holder", &panel->GetTransform());
  Button* button = PlacedButton("button", &holder->GetTransform(), {0, 0, 50, 50});

  // The panel starts at (260, 540), but the plain holder sends the layout back to the canvas, so
  // the button is at (0, 0). The point (285, 565) is where its centre would be if the panel
  // counted.
  EXPECT_TRUE(SameRect(button->GetGameObject().GetComponent<RectTransform>()->WorldRect(), {0, 0, 50, 50}));
  EXPECT_EQ(Hit(25, 25), &button->GetGameObject());
  EXPECT_EQ(Hit(285, 565), nullptr);
}

TEST_F(RaycastTest, ACanvasPlacedUnderAnotherElementKeepsItsParentsLayoutAndGroups) {
  // With its pivot at (0, 0) the outer element covers (360, 640) to (660, 940), so its centre is
  // (510, 790). The nested 100 x 100 canvas starts 50 short of that, at (460, 740), which is also
  // the button's own corner and counts as inside.
  auto* outer = Element("outer", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {300, 300});
  auto* outerGroup = outer->GetGameObject().AddComponent<CanvasGroup>();
  GameObject* nested = Create("nested canvas", &outer->GetTransform());
  nested->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  auto* nestedRaycaster = nested->AddComponent<UIRaycaster>();
  Button* button = PlacedButton("button", &nested->GetTransform(), {0, 0, 20, 20});

  // The nested element is centred in the outer one, which starts at the canvas centre.
  EXPECT_EQ(nestedRaycaster->Raycast({460, 740}), &button->GetGameObject());
  EXPECT_EQ(nestedRaycaster->Raycast({10, 10}), nullptr);
  // The group is above the object the raycaster sits on. The search starts below it, yet the
  // group's switch still holds.
  outerGroup->blocksRaycasts = false;
  EXPECT_EQ(nestedRaycaster->Raycast({460, 740}), nullptr);
}

TEST_F(RaycastTest, TogglesAndSlidersAreControlsToo) {
  auto* toggle = Placed("toggle", root, {0, 0, 100, 100})->GetGameObject().AddComponent<Toggle>();
  auto* slider = Placed("slider", root, {200, 0, 100, 100})->GetGameObject().AddComponent<Engine::UI::Slider>();
  EXPECT_EQ(Hit(50, 50), &toggle->GetGameObject());
  EXPECT_EQ(Hit(250, 50), &slider->GetGameObject());
  toggle->interactable = false;
  EXPECT_EQ(Hit(50, 50), nullptr);
}

TEST_F(RaycastTest, DestroyedControlsAndAnInactiveCanvasCatchNothing) {
  Button* below = PlacedButton("below", root, {0, 0, 100, 100});
  Button* above = PlacedButton("above", root, {0, 0, 100, 100});
  // No frame is run after Destroy, so the control must stop catching touches at once and not when
  // the scene next clears up.
  scene.Destroy(&above->GetGameObject());
  EXPECT_EQ(Hit(50, 50), &below->GetGameObject());

  // The raycaster's own object is checked too: the button below it is unchanged and still gets no
  // touch.
  canvas->SetActive(false);
  EXPECT_EQ(Hit(50, 50), nullptr);
}

TEST_F(RaycastTest, ControlsAnchoredToTheTopAreFoundOnATallScreen) {
  // This fits the canvas to 720 x 1560, so the corner element covers (620, 1460) to (720, 1560).
  // The pixel (1070, 10) becomes about (713, 1553), inside it.
  raycaster->SetScreenSize(1080, 2340);
  auto* corner = Element("corner", root, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  Button* settings = corner->GetGameObject().AddComponent<Button>();

  // Near the screen's top-right corner, in pixels.
  const Vector2 point = raycaster->Canvas().ScreenToCanvas(1070, 10);
  EXPECT_EQ(raycaster->Raycast(point), &settings->GetGameObject());
  // Where the corner would be on the reference canvas is empty on this screen.
  EXPECT_EQ(Hit(690, 1250), nullptr);
}

// Routing touches

class RoutingTest : public RaycastTest {
 protected:
  void SetUp() override {
    // Must come first: it makes the canvas and the raycaster that the queue helpers below use to
    // turn canvas units into pixels.
    RaycastTest::SetUp();
    scene.GetInput().OnFingerDown.Subscribe(this,
                                            [this](const Finger& finger) { downs.push_back(finger.startedOverGui); });
    scene.GetInput().OnFingerUp.Subscribe(this, [this](const Finger&) { ++ups; });
  }
  // Fingers are given in canvas units and sent as screen pixels, as a front end queues them; each
  // is raised in a frame of its own. Down tells whether the press went to a control.
  bool Down(int index, float x, float y) {
    QueueDown(index, x, y);
    // The count is compared afterwards so that a press that raised no event gives false, instead
    // of the answer left by an earlier press.
    const std::size_t before = downs.size();
    RunFrames(1);
    return downs.size() > before && downs.back();
  }
  void Up(int index, float x, float y) {
    QueueUp(index, x, y);
    RunFrames(1);
  }
  void QueueDown(int index, float x, float y) {
    // The input queue takes pixels, so the point is turned back with the raycaster's own canvas.
    // The two conversions cancel out, and tests can go on thinking in canvas units.
    const Vector2 screen = raycaster->Canvas().CanvasToScreen({x, y});
    scene.GetInput().QueueFingerDownOnScreen(index, screen.x, screen.y);
  }
  void QueueUp(int index, float x, float y) {
    const Vector2 screen = raycaster->Canvas().CanvasToScreen({x, y});
    scene.GetInput().QueueFingerUp(index, screen.x, screen.y);
  }

  std::vector<bool> downs;  // startedOverGui of every finger-down the game saw
  int ups = 0;
};

TEST_F(RoutingTest, APressReleasedOverTheButtonClicksIt) {
  Button* button = PlacedButton("button", root, {100, 100, 200, 200});
  int clicks = 0;
  button->onClick.Subscribe(&clicks, [&clicks] { ++clicks; });

  // Pressing alone does not click. The raycaster remembers the control under the finger, and the
  // click comes with a release over that same control, here at another point of it. The release
  // also ends the press.
  EXPECT_TRUE(Down(0, 150, 150));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(raycaster->IsPressing(0));
  Up(0, 250, 250);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(raycaster->IsPressing(0));

  // The game sees the press, marked as over the interface, and the release.
  EXPECT_EQ(downs, std::vector<bool>{true});
  EXPECT_EQ(ups, 1);
}

TEST_F(RoutingTest, APressReleasedElsewhereDoesNotClick) {
  Button* button = PlacedButton("button", root, {100, 100, 200, 200});
  Button* other = PlacedButton("other", root, {400, 100, 200, 200});
  int clicks = 0;
  int otherClicks = 0;
  button->onClick.Subscribe(&clicks, [&clicks] { ++clicks; });
  other->onClick.Subscribe(&otherClicks, [&otherClicks] { ++otherClicks; });

  // Each release must end its press even when it clicks nothing. Otherwise the second Down would
  // still hold the first press, and its release would prove nothing.
  Down(0, 150, 150);
  Up(0, 600, 900);  // off every control
  Down(0, 150, 150);
  Up(0, 450, 150);  // over another control
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(otherClicks, 0);

  // A press that starts off the button is the game's, even if it ends on the button.
  EXPECT_FALSE(Down(0, 600, 900));
  Up(0, 150, 150);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(downs, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(ups, 3);
}

// A quick player (or a slow frame) puts a release and the next press in one frame: each press is
// hit-tested after the releases before it, so it finds its own control, or none.
TEST_F(RoutingTest, PressesAndReleasesOfOneFramePairUpInTheOrderTheyCame) {
  struct Event {
    bool down;
    Vector2 at;
  };
  // The button covers 100 to 300 on both axes, so the first point is on it and the second is clear
  // of it.
  const Vector2 onButton{150, 150};
  const Vector2 offButton{600, 900};
  struct Case {
    const char* what;
    std::vector<Event> events;
    int clicks;
    std::vector<bool> downs;
  };
  // All cases use finger 0 and expect a single click. If all presses of a frame were handled
  // before the releases, the second press would meet a finger still down and could be paired with
  // the wrong control.
  const Case cases[] = {
      {"a press released off the button, then a click on it",
       {{true, onButton}, {false, offButton}, {true, onButton}, {false, onButton}},
       1,
       {true, true}},
      {"a click on the button, then a press of the game's",
       {{true, onButton}, {false, onButton}, {true, offButton}, {false, offButton}},
       1,
       {true, false}},
      {"a press of the game's, then a click on the button",
       {{true, offButton}, {false, offButton}, {true, onButton}, {false, onButton}},
       1,
       {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button* button = PlacedButton("button", root, {100, 100, 200, 200});
    int clicks = 0;
    button->onClick.Subscribe(&clicks, [&clicks] { ++clicks; });
    // The fixture lives through all the cases, so the record is emptied for each one.
    downs.clear();
    for (const Event& event : c.events) {
      if (event.down) {
        QueueDown(0, event.at.x, event.at.y);
      } else {
        QueueUp(0, event.at.x, event.at.y);
      }
    }
    // A single frame raises the whole queue, unlike Down and Up, which run a frame after each
    // event.
    RunFrames(1);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(downs, c.downs);
    EXPECT_FALSE(raycaster->IsPressing(0));
    // The handler holds a reference to this round's clicks, so the button goes before the variable
    // does. The extra frame lets the scene finish with it before the next case makes another
    // button on the same spot.
    scene.Destroy(&button->GetGameObject());
    RunFrames(1);
  }
}

TEST_F(RoutingTest, TouchesThroughAHiddenWindowGoToTheGame) {
  auto* window = Element("window", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* group = window->GetGameObject().AddComponent<CanvasGroup>();
  Button* claim = PlacedButton("claim", &window->GetTransform(), {0, 0, 720, 1280});
  int clicks = 0;
  claim->onClick.Subscribe(&clicks, [&clicks] { ++clicks; });
  // The claim button is still active and interactable and covers the whole canvas. The state of
  // the group above it is what lets the press through to the game.
  group->SetAlpha(0.0f);
  group->blocksRaycasts = false;

  EXPECT_FALSE(Down(0, 360, 640));
  Up(0, 360, 640);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(downs, std::vector<bool>{false});
}

TEST_F(RoutingTest, EachFingerKeepsItsOwnPress) {
  Button* button = PlacedButton("button", root, {100, 100, 200, 200});
  int clicks = 0;
  button->onClick.Subscribe(&clicks, [&clicks] { ++clicks; });

  EXPECT_TRUE(Down(0, 150, 150));
  // Presses are kept by finger index. The second finger pressed nothing, so its release over the
  // button neither clicks nor ends the first finger's press, which clicks with its own release.
  EXPECT_FALSE(Down(1, 600, 900));
  Up(1, 150, 150);  // the second finger never pressed the button
  EXPECT_EQ(clicks, 0);
  Up(0, 150, 150);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, (std::vector<bool>{true, false}));
}

TEST_F(RoutingTest, AFingerAlreadyPressingKeepsItsFirstControl) {
  Button* first = PlacedButton("first", root, {0, 0, 100, 100});
  Button* second = PlacedButton("second", root, {200, 0, 100, 100});
  int firstClicks = 0;
  int secondClicks = 0;
  first->onClick.Subscribe(&firstClicks, [&firstClicks] { ++firstClicks; });
  second->onClick.Subscribe(&secondClicks, [&secondClicks] { ++secondClicks; });

  // Calls the raycaster directly, without the input queue, to give it two presses in a row with no
  // release between them.
  EXPECT_TRUE(raycaster->Press(0, {50, 50}));
  EXPECT_TRUE(raycaster->Press(0, {250, 50}));
  // The second press reported a control but did not replace the first, so letting go over the
  // second button matches nothing. The press is over all the same, and releasing again is
  // harmless.
  EXPECT_FALSE(raycaster->Release(0, {250, 50}));
  EXPECT_FALSE(raycaster->IsPressing(0));
  EXPECT_FALSE(raycaster->Release(0, {250, 50}));
  EXPECT_EQ(firstClicks, 0);
  EXPECT_EQ(secondClicks, 0);

  // A full press and release on the first button clicks it, so the mismatched one left nothing
  // behind for this finger.
  EXPECT_TRUE(raycaster->Press(0, {50, 50}));
  EXPECT_TRUE(raycaster->Release(0, {50, 50}));
  EXPECT_EQ(firstClicks, 1);
}

TEST_F(RoutingTest, AButtonThatStopsBeingInteractableIsNotClicked) {
  Button* button = PlacedButton("button", root, {100, 100, 200, 200});
  int clicks = 0;
  button->onClick.Subscribe(&clicks, [&clicks] { ++clicks; });

  Down(0, 150, 150);
  // The state is read again at the release. A button locked or hidden while the finger is down is
  // not clicked, though it took the press.
  button->interactable = false;
  Up(0, 150, 150);
  EXPECT_EQ(clicks, 0);

  button->interactable = true;
  Down(0, 150, 150);
  button->GetGameObject().SetActive(false);
  Up(0, 150, 150);
  EXPECT_EQ(clicks, 0);
}

TEST_F(RoutingTest, AThrowingClickHandlerEndsOnlyThatHandler) {
  Engine::LogCapture capture;
  Button* button = PlacedButton("button", root, {100, 100, 200, 200});
  // The handler is kept under the fixture's address, as it has no counter of its own to serve as
  // the key.
  button->onClick.Subscribe(this, [] { throw std::runtime_error("broken handler"); });
  Down(0, 150, 150);
  QueueUp(0, 150, 150);
  // The error is caught around the handler and logged with the event and the object's name, so the
  // frame goes on. The game still gets the finger-up, and the press is cleared instead of staying
  // with the finger.
  EXPECT_NO_THROW(RunFrames(1));
  EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains("broken handler (uncaught in Click of button)"));
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(raycaster->IsPressing(0));
}

// Toggles

TEST_F(RoutingTest, SettingAToggleNotifiesOnlyOnChange) {
  auto* toggle = Placed("sound", root, {0, 0, 100, 100})->GetGameObject().AddComponent<Toggle>();
  std::vector<bool> values;
  toggle->onValueChanged.Subscribe(&values, [&values](bool on) { values.push_back(on); });

  // The toggle starts off, so this is the one real change that is announced. The repeat changes
  // nothing, the quiet setter tells no one, and the last call finds the toggle already off. That
  // leaves a single true in the list.
  toggle->SetIsOn(true);
  EXPECT_TRUE(toggle->isOn);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn);
  toggle->SetIsOn(false);
  EXPECT_EQ(values, std::vector<bool>{true});
}

TEST_F(RoutingTest, ClickingAToggleFlipsItAndNotifies) {
  auto* toggle = Placed("vibration", root, {0, 0, 100, 100})->GetGameObject().AddComponent<Toggle>();
  // Starts the toggle on before anyone listens, so the first click must turn it off and the
  // handlers get the new value: false, then true.
  toggle->SetIsOnWithoutNotify(true);
  std::vector<bool> values;
  toggle->onValueChanged.Subscribe(&values, [&values](bool on) { values.push_back(on); });

  EXPECT_TRUE(Down(0, 50, 50));
  Up(0, 50, 50);
  EXPECT_FALSE(toggle->isOn);
  Down(0, 50, 50);
  Up(0, 60, 40);
  EXPECT_TRUE(toggle->isOn);
  EXPECT_EQ(values, (std::vector<bool>{false, true}));

  // Released off the toggle, or on a locked toggle: no change.
  Down(0, 50, 50);
  Up(0, 500, 500);
  toggle->interactable = false;
  // Called directly, with no raycaster to filter it, so Click itself has to check interactable.
  toggle->Click();
  EXPECT_TRUE(toggle->isOn);
  EXPECT_EQ(values.size(), 2u);
}

}  // namespace

namespace {

TEST_F(UILayerTest, ALocalPositionMovesTheRectangleItsChildrenAndItsHitsAndIsItsCanvasPosition) {
  Transform& canvas = Create("Canvas")->GetTransform();
  // The scale is 360 / 720 = 0.5, less than 800 / 1280 = 0.625, which gives a height of 800 / 0.5
  // = 1600.
  canvas.GetGameObject().AddComponent<UIRaycaster>()->SetScreenSize(360.0f, 800.0f);  // canvas 720 x 1600
  RectTransform* panel = Placed("panel", &canvas, {100, 100, 200, 100});
  Button* button = PlacedButton("button", &panel->GetTransform(), {0, 0, 50, 50});
  // The local position is added to what the anchors give: (100 + 40, 100 - 20) = (140, 80). The
  // button sits on the panel's corner and moves with it, so (145, 85) hits it, while (105, 105),
  // inside its old place, is now empty.
  panel->GetTransform().SetLocalPosition({40.0f, -20.0f, 0.0f});
  EXPECT_TRUE(SameRect(panel->WorldRect(), {140, 80, 200, 100}));
  EXPECT_TRUE(SameRect(button->GetGameObject().GetComponent<RectTransform>()->WorldRect(), {140, 80, 50, 50}));
  EXPECT_EQ(Engine::UI::RaycastControls(canvas.GetGameObject(), {145, 85}, {0, 0, 720, 1600}),
            &button->GetGameObject());
  EXPECT_EQ(Engine::UI::RaycastControls(canvas.GetGameObject(), {105, 105}, {0, 0, 720, 1600}), nullptr);

  // Anchored to the top, an element's position depends on the canvas the raycaster was fitted to.
  RectTransform* counter = Element("counter", &canvas, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-60, -60}, {80, 80});
  // Taken from the top-right corner of the fitted canvas: 720 - 60 = 660 and 1600 - 60 = 1540. On
  // the reference canvas y would be 1220.
  EXPECT_TRUE(EngineTest::Near(Engine::UI::CanvasPosition(counter->GetTransform()), {660.0f, 1540.0f, 0.0f}));
  Transform& loose = Create("loose", &counter->GetTransform())->GetTransform();
  // A child without a RectTransform is placed by its local offset from the element above it, 660 +
  // 5 and 1540 + 5. The z of 3 is dropped, as a canvas position is flat.
  loose.SetLocalPosition({5.0f, 5.0f, 3.0f});
  EXPECT_TRUE(EngineTest::Near(Engine::UI::CanvasPosition(loose), {665.0f, 1545.0f, 0.0f}));

  // The move is made through the local position, as the difference between the target and where
  // the anchors put the element: 100 - 660 = -560 and 200 - 1540 = -1340. Code that later sets the
  // local position itself would undo it.
  Engine::UI::SetCanvasPosition(counter->GetTransform(), {100.0f, 200.0f, 0.0f});
  EXPECT_TRUE(EngineTest::Near(Engine::UI::CanvasPosition(counter->GetTransform()), {100.0f, 200.0f, 0.0f}));
  EXPECT_TRUE(EngineTest::Near(counter->GetTransform().LocalPosition(), {-560.0f, -1340.0f, 0.0f}));
}

}  // namespace
