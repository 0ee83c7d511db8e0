#include <string>
#include <vector>

#include "engine/ui/focus_hint.h"
#include "engine/ui/ui_raycaster.h"
#include "scene/game_scene.h"
#include "scene/interface_layout.h"
#include "scene/interface_parts.h"
#include "ui/watch_screen.h"

namespace {

using Engine::UI::Vector2;
using namespace InterfaceParts;

// The card from its top: the title, then a row for each kept run, one under the other.
constexpr float kCardWidth = 640.0f;
constexpr float kTitleY = -70.0f;
constexpr float kFirstRowY = -170.0f;
constexpr float kRowStep = 100.0f;
constexpr Vector2 kRowSize{580.0f, 80.0f};
constexpr float kBottomMargin = 50.0f;
// The label keeps clear of its pill's round ends.
constexpr float kRowTextInset = 60.0f;

// The player's best run leads the list in the accent; the app labels it so.
bool IsBest(std::size_t row, const std::string& label) { return row == 0 && label.starts_with("BEST"); }

}  // namespace

Vantor::UI::WatchScreen* BuildWatchPanel(Engine::Scene& scene, Engine::Transform& canvas,
                                         const std::vector<std::string>& labels) {
  Engine::GameObject* panel = Create(scene, canvas, "Watch Panel");
  Stretch(*panel);
  AddImage(*panel, "", kBackdrop);
  // The backdrop takes every touch, so none reaches the menu's start under it.
  panel->AddComponent<Engine::UI::Button>();
  auto* screen = panel->AddComponent<Vantor::UI::WatchScreen>();

  const float rows = static_cast<float>(labels.size());
  const float cardHeight = -kFirstRowY + (rows - 1.0f) * kRowStep + kRowSize.y * 0.5f + kBottomMargin;
  Engine::GameObject* card = Create(scene, panel->GetTransform(), "Watch Card");
  Place(*card, {0.5f, 0.5f}, {0.0f, 0.0f}, {kCardWidth, cardHeight});
  AddImage(*card, "Panel", Engine::Color::White());
  Engine::Transform& at = card->GetTransform();
  Engine::UI::Label* title = AddLabel(scene, at, "Title", "WATCH", 64.0f, kInk);
  title->dropShadow = false;
  auto* titleRect = title->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  titleRect->anchorMin = {0.0f, 1.0f};
  titleRect->anchoredPosition = {0.0f, kTitleY};
  titleRect->sizeDelta = {-200.0f, 80.0f};  // clear of the close button
  AddCloseButton(scene, at, "Watch Close")->onClick.Subscribe(screen, &Vantor::UI::WatchScreen::Close);

  for (std::size_t i = 0; i < labels.size(); ++i) {
    const float y = kFirstRowY - static_cast<float>(i) * kRowStep;
    Engine::UI::Button* row = AddButton(scene, at, "Watch Row " + std::to_string(i + 1), {0.5f, 1.0f}, {0.0f, y},
                                        kRowSize, IsBest(i, labels[i]) ? kAccent : kPlain, labels[i]);
    Engine::UI::Label* text = row->GetGameObject().GetComponentsInChildren<Engine::UI::Label>().front();
    text->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-kRowTextInset, 0.0f};
    row->onClick.Subscribe(screen, [screen, i] { screen->Choose(i); });
    if (i == 0) row->GetGameObject().AddComponent<Engine::UI::FocusHint>()->startsHere = true;
  }
  panel->SetActive(false);
  return screen;
}

Engine::UI::Label* AddWatchingBanner(Engine::Scene& scene) {
  auto* raycaster = scene.FindComponent<Engine::UI::UIRaycaster>();
  if (raycaster == nullptr) return nullptr;
  // Over everything, at the foot of the screen; it takes no touch, so the recorded ones land as
  // they did.
  Engine::GameObject* banner = Create(scene, raycaster->GetGameObject().GetTransform(), "Watching Banner");
  Place(*banner, {0.5f, 0.0f}, {0.0f, 56.0f}, {640.0f, 64.0f});
  AddImage(*banner, "Pill", kShade);
  Engine::UI::Label* text = AddLabel(scene, banner->GetTransform(), "Text", "", kLeastTextSize);
  text->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-40.0f, 0.0f};
  return text;
}
