#include "scene/interface_layout.h"

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "scene/scene_values.h"

namespace {

using Engine::UI::Vector2;

constexpr Engine::Color kAccent{1.0f, 0.33f, 0.55f, 1.0f};
constexpr Engine::Color kTrack{1.0f, 1.0f, 1.0f, 0.5f};
// The gauge's fill is white while it fills and red while charged, so its track is dark.
constexpr Engine::Color kGaugeTrack{0.14f, 0.1f, 0.32f, 0.4f};

// The HUD's top row: the level circles sit on either end of the progress bar.
constexpr float kTopRowY = -170.0f;
constexpr float kLevelCircleSize = 100.0f;
constexpr float kLevelCirclePadding = 18.0f;  // a long number stays clear of the circle's edge
constexpr float kProgressBarWidth = 400.0f;
constexpr float kProgressBarHeight = 36.0f;
constexpr float kBoostGaugeY = -250.0f;
constexpr Vector2 kBoostGaugeSize{300.0f, 26.0f};

Engine::UI::RectTransform* Place(Engine::GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rect = object.AddComponent<Engine::UI::RectTransform>();
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

void Stretch(Engine::GameObject& object) {
  auto* rect = object.AddComponent<Engine::UI::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
}

Engine::UI::Image* AddImage(Engine::GameObject& object, const std::string& sprite, Engine::Color color) {
  auto* image = object.AddComponent<Engine::UI::Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

Engine::UI::Label* AddLabel(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                            const std::string& text) {
  Engine::GameObject* object = scene.CreateGameObject(name, &parent);
  auto* label = object->AddComponent<Engine::UI::Label>();
  label->SetText(text);
  return label;
}

// A number in a circle, the label filling the circle.
Engine::UI::Label* AddLevelCircle(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                                  float x, Engine::Color fill, Engine::Color text) {
  Engine::GameObject* circle = scene.CreateGameObject(name + " Circle", &parent);
  Place(*circle, {0.5f, 1.0f}, {x, kTopRowY}, {kLevelCircleSize, kLevelCircleSize});
  AddImage(*circle, "Circle", fill);
  Engine::UI::Label* label = AddLabel(scene, circle->GetTransform(), name, "0");
  Stretch(label->GetGameObject());
  label->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-kLevelCirclePadding, 0.0f};
  label->fontSize = 46.0f;
  label->color = text;
  label->dropShadow = text == Engine::Color::White();
  return label;
}

}  // namespace

Vantor::UI::UIManager* BuildMenu(Engine::Scene& scene, Engine::Transform& canvas,
                                 const Engine::Ref<Vantor::Level::LevelManager>& levelManager) {
  Engine::GameObject* menu = scene.CreateGameObject("Menu", &canvas);
  Stretch(*menu);
  // Play starts as soon as the game opens, so the menu stays out of sight and out of the way.
  auto* group = menu->AddComponent<Engine::UI::CanvasGroup>();
  group->SetAlpha(0.0f);
  group->interactable = false;
  group->blocksRaycasts = false;
  auto* screens = menu->AddComponent<Vantor::UI::UIManager>();
  screens->levelManager = levelManager;
  screens->LabelLevelId = AddLabel(scene, menu->GetTransform(), "Level Label", "Level 0");
  for (int i = 0; i < SceneValues::kUpgradeTracks; ++i) {
    Engine::GameObject* panel = scene.CreateGameObject("Upgrade " + std::to_string(i + 1), &menu->GetTransform());
    screens->upgradePanels.push_back({AddLabel(scene, panel->GetTransform(), "Level", "LVL 1"),
                                      AddLabel(scene, panel->GetTransform(), "Cost", "110")});
  }
  return screens;
}

InGameScreen* BuildHud(Engine::Scene& scene, Engine::Transform& canvas) {
  Engine::GameObject* hud = scene.CreateGameObject("In Game", &canvas);
  Stretch(*hud);
  Engine::Transform& root = hud->GetTransform();
  InGameScreen::SceneValues values;

  Engine::GameObject* bar = scene.CreateGameObject("Progress Bar", &root);
  Place(*bar, {0.5f, 1.0f}, {0.0f, kTopRowY}, {kProgressBarWidth, kProgressBarHeight});
  values.progressBar = bar->AddComponent<Engine::UI::Slider>();
  values.progressBar->backgroundColor = kTrack;
  values.progressBar->fillColor = kAccent;
  const float circleX = (kProgressBarWidth + kLevelCircleSize) * 0.5f - 10.0f;
  values.currLevelLabel = AddLevelCircle(scene, root, "Current Level", -circleX, kAccent, Engine::Color::White());
  values.nextLevelLabel = AddLevelCircle(scene, root, "Next Level", circleX, Engine::Color::White(), kAccent);

  Engine::GameObject* gauge = scene.CreateGameObject("Boost Gauge", &root);
  Place(*gauge, {0.5f, 1.0f}, {0.0f, kBoostGaugeY}, kBoostGaugeSize);
  AddImage(*gauge, "Pill", kGaugeTrack);
  Engine::GameObject* fillObject = scene.CreateGameObject("Fill", &gauge->GetTransform());
  Stretch(*fillObject);
  auto* fill = AddImage(*fillObject, "Pill", Engine::Color::White());
  fill->SetFillAmount(0.0f);
  gauge->SetActive(false);
  values.progerssBoostIndicator = gauge;
  values.progerssBoost = fill;
  values.speedDecreasingBoost = SceneValues::kBoostDrainPerSecond;
  return hud->AddComponent<InGameScreen>(std::move(values));
}
