/*
 * Builds the game's interface in code: helpers create objects under a parent, place them, and hand
 * back the labels, buttons and images that must change during play. BuildInterface is the root of
 * it. It builds the windows one after another on one canvas, then gives their parts to the screen
 * flow and subscribes the button handlers. Later siblings lie over earlier ones, for drawing and
 * for touches, so the order of creation is part of the design. Windows are built once and then
 * shown or hidden through their canvas group or by switching their object on and off.
 */
#include "scene/interface_layout.h"

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/focus_hint.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/slider.h"
#include "scene/interface_parts.h"
#include "scene/scene_values.h"
#include "ui/save_notice.h"
#include "ui/tap_hold_hand.h"

namespace {

using Engine::UI::Vector2;
using namespace InterfaceParts;

// The card of each track says what it improves.
const char* CardName(UpgradeTrack track) {
  switch (track) {
    case UpgradeTrack::Speed:
      return "SPEED";
    case UpgradeTrack::Coins:
      return "COINS";
    case UpgradeTrack::Boost:
      return "BOOST";
  }
  // Reached by a value that is none of the three tracks. BuildMenu casts a plain loop index to the
  // enum, so a further card would still be built, with an empty name.
  return "";
}

// The HUD's rows from the top: money and settings (kTopRowY), the level's name, the level row, the
// gauge.
constexpr float kLevelNameY = -143.0f;
constexpr float kLevelRowY = -190.0f;
constexpr float kLevelCircleSize = 100.0f;
constexpr float kLevelCirclePadding = 20.0f;  // a long number stays clear of the circle's edge and the bar
constexpr float kProgressBarWidth = 400.0f;
constexpr float kProgressBarHeight = 36.0f;
// Positions are centres, measured down from the canvas top. The level circles reach from -140 to
// -240 and this gauge from -257 to -283, which leaves 17 units between them; a larger circle or a
// taller gauge eats into that.
constexpr float kBoostGaugeY = -270.0f;
constexpr Vector2 kBoostGaugeSize{300.0f, 26.0f};
// The gauge's fill is white while it fills and the charge's hot pink while charged, so its track
// is dark.
constexpr Engine::Color kGaugeTrack{0.14f, 0.1f, 0.32f, 0.4f};

// The tutorial's panel: low over the frozen tower, clear of the character on its top; its three
// lines of words across the top, the hand pressing below them.
constexpr float kHintPanelBottom = 150.0f;
constexpr Vector2 kHintPanelSize{640.0f, 390.0f};
constexpr float kHintTextSize = 36.0f;
constexpr float kHintTextMiddle = -92.0f;
constexpr float kHintTextHeight = 156.0f;
// Measured from the panel's top edge, like the text. The words span -14 to -170 and the 110-unit
// ring around this point spans -177 to -287. The fist's outline reaches 134 below the fingertip,
// to -366, inside the panel's 390. Moving the text or the fingertip means checking these together.
constexpr Vector2 kHintFingertip{0.0f, -232.0f};
constexpr Engine::Color kHintPanel{1.0f, 0.98f, 0.94f, 1.0f};

// One part of the hand, outlined: an ink shape a little larger under a white one.
void AddHandPart(Engine::Scene& scene, Engine::Transform& hand, const std::string& sprite, Vector2 at, Vector2 size,
                 bool outline) {
  constexpr float kOutline = 5.0f;
  Engine::GameObject* part = Create(scene, hand, outline ? "Outline" : "Part");
  // The outline shares the centre of its white part and grows by kOutline on each side, so a 32 by
  // 92 finger gets an ink shape of 42 by 102 and shows an even 5-unit rim.
  Place(*part, {0.5f, 0.5f}, at, outline ? Vector2{size.x + 2.0f * kOutline, size.y + 2.0f * kOutline} : size);
  AddImage(*part, sprite, outline ? kInk : Engine::Color::White());
}

// A pointing hand from the interface's own shapes, its index fingertip at the ring's centre.
Vantor::UI::TapHoldHand::SceneValues BuildHintHand(Engine::Scene& scene, Engine::Transform& panel) {
  // Created before the hand, so that the finger is drawn over the ring it touches.
  Engine::GameObject* ring = Create(scene, panel, "Touch Ring");
  Place(*ring, {0.5f, 1.0f}, kHintFingertip, {110.0f, 110.0f});
  auto* ringImage = AddImage(*ring, "Ring", kAccent);
  // An anchor of no size marks the fingertip, and the hand sits at its origin with its shapes
  // offset from there. Moving, turning or scaling the hand's transform therefore works about the
  // fingertip, which stays the reference point on the ring.
  Engine::GameObject* anchor = Create(scene, panel, "Hand Anchor");
  Place(*anchor, {0.5f, 1.0f}, kHintFingertip, {0.0f, 0.0f});
  Engine::GameObject* hand = Create(scene, anchor->GetTransform(), "Hand");
  Place(*hand, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  struct Shape {
    const char* sprite;
    Vector2 at;
    Vector2 size;
  };
  // Below and right of the fingertip: the finger, the fist's three folded fingers, the thumb.
  const Shape shapes[] = {{"Pill", {0.0f, -40.0f}, {32.0f, 92.0f}},
                          {"Pill", {28.0f, -94.0f}, {92.0f, 70.0f}},
                          {"Circle", {26.0f, -58.0f}, {30.0f, 30.0f}},
                          {"Circle", {52.0f, -64.0f}, {28.0f, 28.0f}},
                          {"Pill", {-24.0f, -100.0f}, {28.0f, 54.0f}}};
  // All the ink shapes go in before the first white one. The white parts then cover the ink where
  // shapes overlap, leaving one line around the whole hand; outlining shape by shape would draw
  // ink across the fist.
  for (const bool outline : {true, false}) {
    for (const Shape& shape : shapes) {
      AddHandPart(scene, hand->GetTransform(), shape.sprite, shape.at, shape.size, outline);
    }
  }
  return {&hand->GetTransform(), ringImage};
}

// A window: its object covers the canvas, its canvas group starts shown or hidden.
template <class Window, class... Args>
Window* AddWindow(Engine::GameObject& object, bool visible, Args&&... args) {
  Stretch(object);
  auto* group = object.AddComponent<Engine::UI::CanvasGroup>();
  // The three settings change together. Alpha alone would leave an invisible window, as large as
  // the canvas, still taking the touches meant for what lies under it.
  group->SetAlpha(visible ? 1.0f : 0.0f);
  group->interactable = visible;
  group->blocksRaycasts = visible;
  return object.AddComponent<Window>(std::forward<Args>(args)...);
}

// Shared by the menu and the HUD, so that both fade at the same pace when one gives way to the
// other.
Vantor::UI::CanvasGroupWindow::SceneValues QuickFade() {
  Vantor::UI::CanvasGroupWindow::SceneValues values;
  values.ease = Engine::Easing::OutQuad;
  values.fadeTime = 0.25f;
  return values;
}

Engine::UI::Label* AddLevelCircle(Engine::Scene& scene, Engine::Transform& parent, const std::string& name, float x,
                                  Engine::Color fill, Engine::Color text) {
  Engine::GameObject* circle = Create(scene, parent, name + " Circle");
  Place(*circle, {0.5f, 1.0f}, {x, kLevelRowY}, {kLevelCircleSize, kLevelCircleSize});
  AddImage(*circle, "Circle", fill);
  Engine::UI::Label* label = AddLabel(scene, circle->GetTransform(), name, "0", 46.0f, text);
  // The label is stretched over its circle, so a negative size delta is an inset: 100 - 20 leaves
  // 80 units of width for the number, with the full height kept.
  label->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-kLevelCirclePadding, 0.0f};
  // The shadow goes with white text. The next level's accent-coloured number on a white circle
  // gets none.
  label->dropShadow = text == Engine::Color::White();
  return label;
}

// The TOTAL counter's mirror in the top right: a dark pill with a play sign, built after the
// whole-screen start so that a press on it is its own.
Engine::UI::Button* AddWatchButton(Engine::Scene& scene, Engine::Transform& menu) {
  Engine::UI::Button* button =
      AddButton(scene, menu, "Watch Button", {1.0f, 1.0f}, {-kTopRowInset, kTopRowY}, kCounterSize, kShade, "WATCH");
  Engine::GameObject* play = Create(scene, button->GetTransform(), "Play Icon");
  Place(*play, {0.0f, 0.5f}, {38.0f, 0.0f}, {36.0f, 36.0f});
  AddImage(*play, "Play", Engine::Color::White());
  // The caption given to AddButton is the button's label, and it has to exist, since front() on an
  // empty list is undefined.
  auto* text = button->GetGameObject().GetComponentsInChildren<Engine::UI::Label>().front();
  text->fontSize = 36.0f;
  auto* textRect = text->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  // Makes room for the icon, which covers 20 to 56 from the pill's left edge. The caption is
  // narrowed by 96 and shifted 22 to the right, so its margins are 48 + 22 = 70 on the left and 48
  // - 22 = 26 on the right.
  textRect->anchoredPosition = {22.0f, 0.0f};
  textRect->sizeDelta = {-96.0f, -40.0f};
  return button;
}

// A dark pill low on the screen, out of the way of play, over everything else.
void BuildSaveNotice(Engine::Scene& scene, Engine::GameObject& canvas) {
  Engine::GameObject* notice = Create(scene, canvas.GetTransform(), "Save Notice");
  Place(*notice, {0.5f, 0.0f}, {0.0f, 52.0f}, {420.0f, 60.0f});
  AddImage(*notice, "Pill", kBackdrop);
  AddLabel(scene, notice->GetTransform(), "Text", "Progress not saved", kLeastTextSize);
  notice->SetActive(false);
  // The component goes on the canvas, not on the notice, so that switching the notice off does not
  // switch off the component that holds it. The focus navigator and its ring are split in the same
  // way.
  canvas.AddComponent<Vantor::UI::SaveNotice>()->notice = notice;
}

// The keys' focus and its ring, drawn over everything.
void BuildFocusRing(Engine::Scene& scene, Engine::GameObject& canvas) {
  Engine::GameObject* ring = Create(scene, canvas.GetTransform(), "Focus Ring");
  Place(*ring, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  AddImage(*ring, "Focus Ring", Engine::Color::White());
  ring->SetActive(false);
  canvas.AddComponent<Engine::UI::FocusNavigator>()->ring = ring;
}

}  // namespace

MenuWindow BuildMenu(Engine::Scene& scene, Engine::Transform& canvas, bool offersWatch) {
  MenuWindow menu;
  Engine::GameObject* root = Create(scene, canvas, "Menu");
  menu.window = AddWindow<Vantor::UI::CanvasGroupWindow>(*root, true, QuickFade());
  Engine::Transform& at = root->GetTransform();

  // The whole screen starts the game, so no touch on the menu reaches the character.
  Engine::GameObject* start = Create(scene, at, "Start Button");
  Stretch(*start);
  menu.startButton = start->AddComponent<Engine::UI::Button>();

  Engine::UI::Label* title = AddLabel(scene, at, "Title", "HUEDROP", 128.0f);
  Outline(*title);
  // Brings the lower anchor up to the top edge, so the label still stretches across the width but
  // no longer down the screen. In sizeDelta, x is then a margin (30 on each side for -60) and y is
  // the real height.
  title->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchorMin = {0.0f, 1.0f};
  title->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0.0f, -230.0f};
  title->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-60.0f, 150.0f};
  menu.levelLabel = AddLabel(scene, at, "Level Label", "Level 0", 56.0f);
  Outline(*menu.levelLabel);
  menu.levelLabel->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchorMin = {0.0f, 1.0f};
  menu.levelLabel->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0.0f, -340.0f};
  menu.levelLabel->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-60.0f, 60.0f};

  Engine::GameObject* prompt = Create(scene, at, "Tap To Play");
  Place(*prompt, {0.5f, 0.0f}, {0.0f, 470.0f}, {460.0f, 120.0f});
  AddImage(*prompt, "Pill", kAccent);
  Engine::GameObject* play = Create(scene, prompt->GetTransform(), "Play Icon");
  Place(*play, {0.0f, 0.5f}, {70.0f, 0.0f}, {60.0f, 60.0f});
  AddImage(*play, "Play", Engine::Color::White());
  Engine::UI::Label* text = AddLabel(scene, prompt->GetTransform(), "Text", "TAP TO PLAY", 50.0f);
  text->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {30.0f, 0.0f};
  text->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-120.0f, 0.0f};
  // The keys start on the whole screen's start, ringed where it says so.
  auto* startFocus = start->AddComponent<Engine::UI::FocusHint>();
  startFocus->startsHere = true;
  startFocus->ringAround = prompt;

  AddMoneyCounter(scene, at, "Total Money", "TOTAL", {kTopRowInset, kTopRowY}, kCounterSize, false);

  const float panelWidth = 200.0f;
  for (int i = 0; i < SceneValues::kUpgradeTracks; ++i) {
    Engine::GameObject* panel = Create(scene, at, "Upgrade " + std::to_string(i + 1));
    // The offset centres a row of three: indices 0, 1 and 2 give x of -220, 0 and 220, with 20
    // units between cards. Another number of tracks needs another offset than 1.
    Place(*panel, {0.5f, 0.0f}, {(static_cast<float>(i) - 1.0f) * (panelWidth + 20.0f), 200.0f}, {panelWidth, 230.0f});
    AddImage(*panel, "Panel", Engine::Color::White());
    menu.upgradeButtons.push_back(panel->AddComponent<Engine::UI::Button>());
    Engine::UI::Label* name =
        AddLabel(scene, panel->GetTransform(), "Name", CardName(static_cast<UpgradeTrack>(i)), kLeastTextSize, kInk);
    name->dropShadow = false;
    name->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0.0f, 75.0f};
    // The label stretches over the 230-high card, so -170 leaves a row 60 high. Measured from the
    // card's middle, the name covers 45 to 105, the level below covers -15 to 45, and the price
    // pill lies under both from -96 to -34.
    name->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-20.0f, -170.0f};
    Engine::UI::Label* level = AddLabel(scene, panel->GetTransform(), "Level", "LVL 1", 40.0f, kAccent);
    level->dropShadow = false;
    level->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0.0f, 15.0f};
    level->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-20.0f, -170.0f};
    Engine::GameObject* price = Create(scene, panel->GetTransform(), "Price");
    Place(*price, {0.5f, 0.0f}, {0.0f, 50.0f}, {170.0f, 62.0f});
    Engine::UI::Image* pill = AddImage(*price, "Pill", kGreen);
    Engine::GameObject* coin = Create(scene, price->GetTransform(), "Coin");
    Place(*coin, {0.0f, 0.5f}, {30.0f, 0.0f}, {44.0f, 44.0f});
    AddImage(*coin, "Coin", Engine::Color::White());
    Engine::UI::Label* cost = AddLabel(scene, price->GetTransform(), "Cost", "110", 36.0f);
    cost->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {22.0f, 0.0f};
    cost->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-60.0f, 0.0f};
    // Filled in step with upgradeButtons, so that one index means the same track in both lists.
    // BuildInterface passes that index to Upgrade.
    menu.upgradePanels.push_back({level, cost, pill, kGreen, kOutOfReach});
  }
  if (offersWatch) menu.watchButton = AddWatchButton(scene, at);
  return menu;
}

HudWindow BuildHud(Engine::Scene& scene, Engine::Transform& canvas) {
  HudWindow hud;
  Engine::GameObject* root = Create(scene, canvas, "In Game");
  hud.root = root;
  Stretch(*root);
  auto* group = root->AddComponent<Engine::UI::CanvasGroup>();
  // The HUD starts hidden and deaf to touches, because the menu is the window shown first.
  group->SetAlpha(0.0f);
  group->interactable = false;
  group->blocksRaycasts = false;
  hud.window = root->AddComponent<Vantor::UI::CanvasGroupWindow>(QuickFade());
  Engine::Transform& at = root->GetTransform();
  InGameScreen::SceneValues values;

  AddMoneyCounter(scene, at, "Total Money", "TOTAL", {kTopRowInset, kTopRowY}, kCounterSize, false);
  AddMoneyCounter(scene, at, "Level Money", "THIS LEVEL", {kLevelCounterX, kTopRowY}, kLevelCounterSize, true);
  hud.settingsButton = AddButton(scene, at, "Settings Button", {1.0f, 1.0f}, {-70.0f, kTopRowY}, {84.0f, 84.0f},
                                 {0.1f, 0.06f, 0.2f, 0.3f}, "");
  Engine::GameObject* gear = Create(scene, hud.settingsButton->GetTransform(), "Gear");
  Stretch(*gear, 14.0f);
  AddImage(*gear, "Settings", Engine::Color::White());

  // Between the level circles, under the counters.
  hud.levelLabel = AddLabel(scene, at, "Level Label", "Level 0", kLeastTextSize);
  Outline(*hud.levelLabel);
  auto* levelRect = hud.levelLabel->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  // With both anchors on one point nothing stretches, so sizeDelta is the label's real size. At
  // 300 wide it reaches 150 to each side, clear of the circles, whose inner edges are at 190,
  // although their heights overlap.
  levelRect->anchorMin = levelRect->anchorMax = {0.5f, 1.0f};
  levelRect->anchoredPosition = {0.0f, kLevelNameY};
  levelRect->sizeDelta = {300.0f, 38.0f};

  Engine::GameObject* bar = Create(scene, at, "Progress Bar");
  Place(*bar, {0.5f, 1.0f}, {0.0f, kLevelRowY}, {kProgressBarWidth, kProgressBarHeight});
  values.progressBar = bar->AddComponent<Engine::UI::Slider>();
  values.progressBar->backgroundColor = kTrack;
  values.progressBar->fillColor = kAccent;
  // Half the bar plus half a circle is 250, less 10 gives 240. Each circle's inner edge is then at
  // 190 while the bar ends at 200, so the circles, built after the bar, cover its ends and no gap
  // shows.
  const float circleX = (kProgressBarWidth + kLevelCircleSize) * 0.5f - 10.0f;
  values.currLevelLabel = AddLevelCircle(scene, at, "Current Level", -circleX, kAccent, Engine::Color::White());
  values.nextLevelLabel = AddLevelCircle(scene, at, "Next Level", circleX, Engine::Color::White(), kAccent);

  Engine::GameObject* gauge = Create(scene, at, "Boost Gauge");
  Place(*gauge, {0.5f, 1.0f}, {0.0f, kBoostGaugeY}, kBoostGaugeSize);
  AddImage(*gauge, "Pill", kGaugeTrack);
  Engine::GameObject* fillObject = Create(scene, gauge->GetTransform(), "Fill");
  Stretch(*fillObject);
  values.boostFillColour = Engine::Color::White();
  values.boostChargedColour = SceneValues::kChargeColour.ToColor();
  auto* fill = AddImage(*fillObject, "Pill", values.boostFillColour);
  fill->SetFillAmount(0.0f);
  // Switches off track and fill together, as the fill is a child of the gauge. That is why the
  // screen is given both: the object to show or hide, and the image whose fill amount changes.
  gauge->SetActive(false);
  values.progerssBoostIndicator = gauge;
  values.progerssBoost = fill;
  values.speedDecreasingBoost = SceneValues::kBoostDrainPerSecond;

  hud.values = std::move(values);
  return hud;
}

Learn* BuildTutorial(Engine::Scene& scene, Engine::Transform& canvas) {
  Engine::GameObject* tutorial = Create(scene, canvas, "Tutorial");
  Stretch(*tutorial);
  // A light panel under the words, so that they read on any sky, with the hand showing the touch.
  Engine::GameObject* panel = Create(scene, tutorial->GetTransform(), "Hint Panel");
  // The constant names the panel's bottom edge but Place takes its centre, hence the added half
  // height: 150 + 195 = 345.
  Place(*panel, {0.5f, 0.0f}, {0.0f, kHintPanelBottom + kHintPanelSize.y * 0.5f}, kHintPanelSize);
  AddImage(*panel, "Panel", kHintPanel);
  Engine::UI::Label* hint = AddLabel(scene, panel->GetTransform(), "Hint", "", kHintTextSize, kInk);
  hint->dropShadow = false;
  auto* rect = hint->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  rect->anchorMin = {0.0f, 1.0f};
  rect->anchoredPosition = {0.0f, kHintTextMiddle};
  rect->sizeDelta = {-48.0f, kHintTextHeight};
  const Vantor::UI::TapHoldHand::SceneValues hand = BuildHintHand(scene, panel->GetTransform());
  // The hand's component sits on the panel and is switched off with it, while Learn sits on the
  // parent, which stays on and can bring the panel back.
  panel->AddComponent<Vantor::UI::TapHoldHand>(hand);
  panel->SetActive(false);
  return tutorial->AddComponent<Learn>(hint, panel);
}

Vantor::UI::UIManager* BuildInterface(Engine::Scene& scene, Engine::GameObject& canvas,
                                      const Engine::Ref<Vantor::Level::LevelManager>& levelManager,
                                      const Engine::Ref<GameController>& controller, const GameSceneOptions& options) {
  Engine::Transform& at = canvas.GetTransform();
  MenuWindow menu = BuildMenu(scene, at, !options.watchable.empty());
  // Parented to the menu window, so the rivals fade and hide with it.
  BuildRivalBars(scene, menu.window->GetTransform(), options.usernamesText);
  HudWindow hud = BuildHud(scene, at);
  Vantor::UI::CanvasGroupWindow* win = BuildWinWindow(scene, at);
  Vantor::UI::CanvasGroupWindow* lose = BuildLoseWindow(scene, at);
  BuildTutorial(scene, at)->gameController = controller;
  Vantor::UI::WatchScreen* watch = options.watchable.empty() ? nullptr : BuildWatchPanel(scene, at, options.watchable);
  // Last, so that the settings panel lies over everything.
  const SettingsPanel settings = BuildSettingsPanel(scene, at);
  BuildSaveNotice(scene, canvas);
  BuildFocusRing(scene, canvas);
  // Has to be set before the values are moved into the screen on the next statement; hud.values
  // must not be read after that.
  hud.values.panelSettings = settings.root;
  auto* hudScreen = hud.root->AddComponent<InGameScreen>(std::move(hud.values));

  auto* screens = canvas.AddComponent<Vantor::UI::UIManager>();
  screens->settingsScreen = settings.screen;
  screens->levelManager = levelManager;
  screens->menuGroup = menu.window;
  screens->inGameGroup = hud.window;
  screens->winScreen = win;
  screens->loseScreen = lose;
  screens->LabelLevelId = menu.levelLabel;
  screens->LabelLevelIdInGame = hud.levelLabel;
  // Moves the panels out of menu, which leaves that list empty. The buttons are kept in their own
  // list and are still needed for the subscriptions below.
  screens->upgradePanels = std::move(menu.upgradePanels);
  // The same test on options.watchable decided whether BuildMenu made the Watch button, so a watch
  // panel here means that menu.watchButton is not null. Changing one test without the other breaks
  // this.
  if (watch != nullptr) {
    watch->watch = options.watch;
    screens->watchScreen = watch;
    menu.watchButton->onClick.Subscribe(watch, &Vantor::UI::WatchScreen::Open);
  }

  menu.startButton->onClick.Subscribe(screens, &Vantor::UI::UIManager::StartGame);
  for (std::size_t i = 0; i < menu.upgradeButtons.size(); ++i) {
    // The handler captures the screen flow pointer and the index by value, since a press comes
    // long after this loop and the local menu are gone.
    menu.upgradeButtons[i]->onClick.Subscribe(&menu.upgradeButtons[i],
                                              [screens, i] { screens->Upgrade(static_cast<int>(i)); });
  }
  hud.settingsButton->onClick.Subscribe(hudScreen, &InGameScreen::OpenPanelSettings);
  return screens;
}
