/*
 * Builds the result windows' pieces in the state they have before the window shows: the root
 * transparent and closed to input, the header's labels off to the sides, the claim button at scale
 * zero. The settings for the fade and for the header's entrance are filled in here too and passed
 * on to the window and the Header.
 */
#include "scene/result_window_parts.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/focus_hint.h"
#include "scene/interface_parts.h"

namespace ResultWindowParts {

using namespace InterfaceParts;

namespace {

// How far off screen the header's labels wait before they slide in.
constexpr float kHeaderSlide = 720.0f;

Engine::UI::Label* HeaderLabel(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                               const std::string& text, float y, float size, float slideFrom) {
  Engine::UI::Label* label = AddLabel(scene, parent, name, text, size);
  auto* rect = label->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  // AddLabel stretched the label over its parent. Raising anchorMin to the top edge keeps the full
  // width, but y now counts from the top and sizeDelta alone gives the height.
  rect->anchorMin = {0.0f, 1.0f};
  rect->anchoredPosition = {0.0f, y};
  // As tall as its line, so the two labels of a header stay clear of each other.
  rect->sizeDelta = {-40.0f, size * 1.1f};
  // The slide's offset goes on the transform, apart from anchoredPosition, which holds the label's
  // place in the layout.
  label->GetTransform().SetLocalPosition({slideFrom, 0.0f, 0.0f});
  return label;
}

}  // namespace

Vantor::UI::CanvasGroupWindow::SceneValues ResultFade() {
  Vantor::UI::CanvasGroupWindow::SceneValues values;
  values.ease = Engine::Easing::OutQuad;
  values.fadeTime = 0.3f;
  values.showDelay = 0.5f;
  return values;
}

Engine::GameObject* HiddenWindowObject(Engine::Scene& scene, Engine::Transform& canvas, const std::string& name,
                                       Engine::Color backdrop) {
  Engine::GameObject* root = Create(scene, canvas, name);
  Stretch(*root);
  auto* group = root->AddComponent<Engine::UI::CanvasGroup>();
  // Alpha alone would not be enough: the root covers the whole canvas, so while unseen it must not
  // catch the input meant for what lies beneath.
  group->SetAlpha(0.0f);
  group->interactable = false;
  group->blocksRaycasts = false;
  AddImage(*root, "", backdrop);
  return root;
}

Vantor::UI::Header MakeHeader(Engine::Scene& scene, Engine::Transform& parent, const std::string& action,
                              Engine::Color32 levelColour, Engine::Color32 actionColour,
                              Engine::Color32 levelNumberColour) {
  Vantor::UI::Header::SceneValues values;
  // Each label starts from its own colour at alpha 0, so only the opacity changes on the way:
  // {255, 120, 150, 255} starts as {255, 120, 150, 0}.
  values.fromColorLevelLabel = {levelColour.r, levelColour.g, levelColour.b, 0};
  values.fromColorActionLabel = {actionColour.r, actionColour.g, actionColour.b, 0};
  values.toColorLevelLabel = levelColour;
  values.toColorActionLabel = actionColour;
  values.levelNumberColour = levelNumberColour;
  values.ease = Engine::Easing::OutBack;
  values.baseDuration = 0.45f;
  values.delay = 0.1f;
  // The lines lie 110 units apart, more than either label's height (92.4 and 105.6), so they do
  // not overlap.
  return Vantor::UI::Header(HeaderLabel(scene, parent, "Level Label", "LEVEL", -250.0f, 84.0f, -kHeaderSlide),
                            HeaderLabel(scene, parent, "Action Label", action, -360.0f, 96.0f, kHeaderSlide), values);
}

Engine::UI::Label* AddCoinsPill(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                                Engine::UI::Vector2 position, Engine::UI::Vector2 size) {
  Engine::GameObject* pill = Create(scene, parent, name);
  Place(*pill, {0.5f, 0.5f}, position, size);
  AddImage(*pill, "Pill", Engine::Color::White());
  Engine::GameObject* coin = Create(scene, pill->GetTransform(), "Coin");
  // The coin and the figure scale with the pill's height: a height of 96 gives a coin of 67.2
  // units, 52.8 in from the left edge.
  const float coinSide = size.y * 0.7f;
  Place(*coin, {0.0f, 0.5f}, {size.y * 0.55f, 0.0f}, {coinSide, coinSide});
  AddImage(*coin, "Coin", Engine::Color::White());
  Engine::UI::Label* figure = AddLabel(scene, pill->GetTransform(), "Coins", "0", size.y * 0.6f, kInk);
  figure->dropShadow = false;
  auto* rect = figure->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  rect->anchoredPosition = {size.y * 0.5f, 0.0f};
  // A cut from the pill's width: 300 by 96 leaves the figure 156 units, moved 48 to the right to
  // clear the coin.
  rect->sizeDelta = {-size.y * 1.5f, 0.0f};
  return figure;
}

Engine::UI::Button* AddClaimButton(Engine::Scene& scene, Engine::Transform& parent, Engine::Color colour,
                                   const std::string& text) {
  // Anchored to the bottom edge, so it keeps its distance from there on a taller canvas, while the
  // coins pill follows the middle.
  Engine::UI::Button* button =
      AddButton(scene, parent, "Claim Button", {0.5f, 0.0f}, {0.0f, 300.0f}, {420.0f, 130.0f}, colour, text);
  button->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  button->GetGameObject().AddComponent<Engine::UI::FocusHint>()->startsHere = true;
  return button;
}

}  // namespace ResultWindowParts
