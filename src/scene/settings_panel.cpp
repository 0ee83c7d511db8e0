/*
 * Builds the settings card on a canvas and connects its controls to a SettingsScreen. Small
 * helpers lay out the rows and hand back the parts that have to be reached later: images, toggles
 * and buttons. BuildSettingsPanel gathers these into SettingsScreen::SceneValues, adds the screen
 * to the panel's object, and only then subscribes its methods, since each subscription needs the
 * finished screen. The panel is returned inactive, so the caller shows it through the returned
 * root.
 */
#include <vector>

#include "engine/ui/focus_hint.h"
#include "engine/ui/toggle.h"
#include "presentation/settings_screen.h"
#include "scene/interface_layout.h"
#include "scene/interface_parts.h"
#include "scene/scene_values.h"

namespace {

using Engine::UI::Vector2;
using namespace InterfaceParts;

// Colour of a switch's base pill, which the green pill stretched over it replaces when the switch
// is on.
constexpr Engine::Color kOff{0.78f, 0.76f, 0.84f, 1.0f};

// A row's name, from its left end at x, in the middle of the row at y from the card's top.
void AddRowName(Engine::Scene& scene, Engine::Transform& card, const std::string& name, float x, float y) {
  Engine::UI::Label* label = AddLabel(scene, card, name + " Name", name, 44.0f, kInk);
  label->dropShadow = false;
  label->alignment = Engine::UI::TextAlignment::Left;
  auto* rect = label->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  // Both anchors sit on the card's top left corner, so rows further down have a more negative y.
  // The pivot at the left middle makes x the start of the text, whatever its width.
  rect->anchorMin = {0.0f, 1.0f};
  rect->anchorMax = {0.0f, 1.0f};
  rect->pivot = {0.0f, 0.5f};
  rect->anchoredPosition = {x, y};
  // A name at x = 50 ends at 270 and one at 150 ends at 370, so a wider box has to be checked
  // against the control on its right.
  rect->sizeDelta = {220.0f, 60.0f};
}

// A row of the card: an icon with its off mark, a name, and a sliding switch.
struct SwitchRow {
  // Goes to the settings screen together with the names of its on and off sprites.
  Engine::UI::Image* icon = nullptr;
  // A child of the icon, so it moves and hides with it.
  Engine::UI::Image* mark = nullptr;
  Engine::UI::Toggle* toggle = nullptr;
};

// Makes both states of the switch at once instead of moving one knob: the base pill has a knob at
// its left end, the green pill one at its right.
SwitchRow AddSwitchRow(Engine::Scene& scene, Engine::Transform& card, const std::string& name, float y) {
  SwitchRow row;
  Engine::GameObject* icon = Create(scene, card, name + " Icon");
  Place(*icon, {0.0f, 1.0f}, {90.0f, y}, {84.0f, 84.0f});
  row.icon = AddImage(*icon, "", kInk);
  Engine::GameObject* mark = Create(scene, icon->GetTransform(), "Off Mark");
  Stretch(*mark, 8.0f);
  row.mark = AddImage(*mark, "Close", kMark);
  AddRowName(scene, card, name, 150.0f, y);

  Engine::GameObject* knobSwitch = Create(scene, card, name + " Switch");
  Place(*knobSwitch, {1.0f, 1.0f}, {-110.0f, y}, {130.0f, 66.0f});
  AddImage(*knobSwitch, "Pill", kOff);
  Engine::GameObject* knobOff = Create(scene, knobSwitch->GetTransform(), "Knob");
  // 33 is half the pill's height of 66, which puts the knob at the centre of the round end; its 54
  // leaves a margin of 6 above and below.
  Place(*knobOff, {0.0f, 0.5f}, {33.0f, 0.0f}, {54.0f, 54.0f});
  AddImage(*knobOff, "Circle", Engine::Color::White());
  Engine::GameObject* lit = Create(scene, knobSwitch->GetTransform(), "On");
  Stretch(*lit);
  AddImage(*lit, "Pill", kGreen);
  Engine::GameObject* knobOn = Create(scene, lit->GetTransform(), "Knob");
  Place(*knobOn, {1.0f, 0.5f}, {-33.0f, 0.0f}, {54.0f, 54.0f});
  AddImage(*knobOn, "Circle", Engine::Color::White());
  row.toggle = knobSwitch->AddComponent<Engine::UI::Toggle>();
  // The graphic is the whole green pill, and its knob is a child of it, so the two come and go
  // together.
  row.toggle->graphic = lit;
  return row;
}

// A row of the card: a name and a pill that shows the choice and moves on to the next one, wide
// enough for the longest ("GREEN-WEAK") clear of its round ends.
Engine::UI::Button* AddChoiceRow(Engine::Scene& scene, Engine::Transform& card, const std::string& name, float y) {
  // There is no icon in this row, so the name starts at 50 instead of 150.
  AddRowName(scene, card, name, 50.0f, y);
  Engine::UI::Button* choice =
      AddButton(scene, card, name + " Choice", {1.0f, 1.0f}, {-185.0f, y}, {280.0f, 80.0f}, kPlain, "");
  // front() needs at least one label below the button, so this relies on AddButton making one.
  Engine::UI::Label* text = choice->GetGameObject().GetComponentsInChildren<Engine::UI::Label>().front();
  // The width is relative to the button's: 280 - 40 leaves 240 for the text.
  text->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-40.0f, 0.0f};
  return choice;
}

// The palettes the panel offers, the game's own first.
std::vector<ColourPalette> PalettesToChoose() {
  std::vector<ColourPalette> palettes;
  for (const SceneValues::Palette& palette : SceneValues::kPalettes) {
    // The looks are copied, so the result holds its own list for each palette, in the table's
    // order.
    palettes.push_back({palette.name, {palette.looks.begin(), palette.looks.end()}});
  }
  return palettes;
}

}  // namespace

SettingsPanel BuildSettingsPanel(Engine::Scene& scene, Engine::Transform& canvas) {
  SettingsPanel built;
  Engine::GameObject* panel = Create(scene, canvas, "Settings Panel");
  Stretch(*panel);
  AddImage(*panel, "", kBackdrop);
  // The backdrop takes every touch, so nothing reaches the paused game.
  panel->AddComponent<Engine::UI::Button>();
  Engine::GameObject* card = Create(scene, panel->GetTransform(), "Card");
  // Grown upwards for its rows: its buttons keep their places above its bottom edge.
  Place(*card, {0.5f, 0.5f}, {0.0f, 135.0f}, {600.0f, 830.0f});
  AddImage(*card, "Panel", Engine::Color::White());
  Engine::Transform& at = card->GetTransform();
  Engine::UI::Label* title = AddLabel(scene, at, "Title", "SETTINGS", 64.0f, kInk);
  title->dropShadow = false;
  auto* titleRect = title->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  // Only the left anchor is moved; anchorMax keeps what AddLabel gave it, and the negative width
  // below counts from the span between the two.
  titleRect->anchorMin = {0.0f, 1.0f};
  titleRect->anchoredPosition = {0.0f, -70.0f};
  titleRect->sizeDelta = {-200.0f, 80.0f};  // clear of the close button
  Engine::UI::Button* close = AddCloseButton(scene, at, "Close Button");

  // Row centres are measured from the top, the two lower buttons from the bottom. The last row, at
  // -540 and 80 high, reaches down to 580; the privacy button, 190 above the bottom of a card 830
  // high, begins at 600. A further row therefore needs a taller card.
  const SwitchRow sound = AddSwitchRow(scene, at, "Sound", -170.0f);
  const SwitchRow vibration = AddSwitchRow(scene, at, "Vibration", -265.0f);
  Engine::UI::Button* colours = AddChoiceRow(scene, at, "Colours", -360.0f);
  Engine::UI::Button* motion = AddChoiceRow(scene, at, "Motion", -450.0f);
  Engine::UI::Button* shapes = AddChoiceRow(scene, at, "Shapes", -540.0f);
  Engine::UI::Button* privacy =
      AddButton(scene, at, "Privacy Button", {0.5f, 0.0f}, {0.0f, 190.0f}, {420.0f, 80.0f}, kPlain, "PRIVACY POLICY");
  Engine::UI::Button* resume =
      AddButton(scene, at, "Resume Button", {0.5f, 0.0f}, {0.0f, 80.0f}, {420.0f, 100.0f}, kGreen, "RESUME");
  resume->GetGameObject().AddComponent<Engine::UI::FocusHint>()->startsHere = true;

  SettingsScreen::SceneValues values;
  values.iconSound = sound.icon;
  values.iconVibro = vibration.icon;
  values.spriteOnSound = "Sound";
  values.spriteOffSound = "SoundOff";
  values.spriteOnVibro = "Vibro";
  values.spriteOffVibro = "VibroOff";
  values.checkMaxSound = sound.mark;
  values.checkMaxHaptic = vibration.mark;
  values.toggleSound = sound.toggle;
  values.toggleHaptic = vibration.toggle;
  values.url = SceneValues::kPrivacyPolicyUrl;
  values.palettes = PalettesToChoose();
  // The same label that AddChoiceRow narrowed; the screen gets it to show the current choice.
  values.paletteName = colours->GetGameObject().GetComponentsInChildren<Engine::UI::Label>().front();
  values.motionName = motion->GetGameObject().GetComponentsInChildren<Engine::UI::Label>().front();
  values.shapesName = shapes->GetGameObject().GetComponentsInChildren<Engine::UI::Label>().front();
  // The values are moved from here, so they must be complete by now and not be read afterwards.
  built.screen = panel->AddComponent<SettingsScreen>(std::move(values));
  // The lambda keeps a copy of the screen pointer, not a reference to the local `built`, which is
  // gone after the return. The toggle's new value is dropped, as OffOnSound takes no argument.
  sound.toggle->onValueChanged.Subscribe(built.screen, [screen = built.screen](bool) { screen->OffOnSound(); });
  vibration.toggle->onValueChanged.Subscribe(built.screen, [screen = built.screen](bool) { screen->OffOnVibro(); });
  privacy->onClick.Subscribe(built.screen, &SettingsScreen::OpenPrivatePolice);
  colours->onClick.Subscribe(built.screen, &SettingsScreen::NextPalette);
  motion->onClick.Subscribe(built.screen, &SettingsScreen::FlipMotion);
  shapes->onClick.Subscribe(built.screen, &SettingsScreen::FlipShapes);
  // The close button and Resume share one handler, so both leave the panel the same way.
  close->onClick.Subscribe(built.screen, &SettingsScreen::CloseWindow);
  resume->onClick.Subscribe(built.screen, &SettingsScreen::CloseWindow);
  built.root = panel;
  panel->SetActive(false);
  return built;
}
