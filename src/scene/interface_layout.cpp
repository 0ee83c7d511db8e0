#include "scene/interface_layout.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "scene/scene_values.h"

namespace {

Engine::UI::Label* AddLabel(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                            const std::string& text) {
  Engine::GameObject* object = scene.CreateGameObject(name, &parent);
  auto* label = object->AddComponent<Engine::UI::Label>();
  label->SetText(text);
  return label;
}

}  // namespace

Vantor::UI::UIManager* BuildMenu(Engine::Scene& scene, Engine::Transform& canvas,
                                 const Engine::Ref<Vantor::Level::LevelManager>& levelManager) {
  Engine::GameObject* menu = scene.CreateGameObject("Menu", &canvas);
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
  Engine::Transform& root = hud->GetTransform();
  InGameScreen::SceneValues values;
  values.currLevelLabel = AddLabel(scene, root, "Current Level", "0");
  values.nextLevelLabel = AddLabel(scene, root, "Next Level", "1");
  values.progressBar = scene.CreateGameObject("Progress Bar", &root)->AddComponent<Engine::UI::Slider>();
  Engine::GameObject* gauge = scene.CreateGameObject("Boost Gauge", &root);
  auto* fill = scene.CreateGameObject("Fill", &gauge->GetTransform())->AddComponent<Engine::UI::Image>();
  fill->SetFillAmount(0.0f);
  gauge->SetActive(false);
  values.progerssBoostIndicator = gauge;
  values.progerssBoost = fill;
  values.speedDecreasingBoost = SceneValues::kBoostDrainPerSecond;
  return hud->AddComponent<InGameScreen>(std::move(values));
}
