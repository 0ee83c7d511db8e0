#include "ui/ui_manager.h"

#include <string>

#include "game/level_manager.h"
#include "game/static_manager.h"

namespace Vantor::UI {

Engine::Ref<UIManager> UIManager::instance;

namespace {

constexpr float kStartUpDelay = 0.3f;

std::string LevelText(int level) { return "Level " + std::to_string(level); }

}  // namespace

void UIManager::ResetClassState() { instance = nullptr; }

void UIManager::Awake() { instance = this; }

void UIManager::Start() {
  if (LabelLevelId) LabelLevelId->SetText(LevelText(StaticManager::levelID));
  StartCoroutine(StartUp());
}

Engine::Routine UIManager::StartUp() {
  co_await Engine::WaitForSeconds{kStartUpDelay};
  if (levelManager) levelManager->StartLevel();
}

void UIManager::ShowWinScreen() {
  if (StaticManager* state = StaticManager::instance.Get()) state->gameStatus = GameStatus::Menu;
}

void UIManager::ShowLoseSrceen() {
  if (StaticManager* state = StaticManager::instance.Get()) state->gameStatus = GameStatus::Menu;
}

void UIManager::SetUpgradesStats(const std::vector<PlayerUpgradeData>& playerUpgradeData) {
  // A record may hold more tracks than the menu has panels; those are kept but not shown.
  const std::size_t shown = std::min(playerUpgradeData.size(), upgradePanels.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const UpgradePanel& panel = upgradePanels[i];
    if (panel.cost) panel.cost->SetText(std::to_string(playerUpgradeData[i].upgradeCost));
    if (panel.level) panel.level->SetText("LVL " + std::to_string(playerUpgradeData[i].upgradeLevel));
  }
}

}  // namespace Vantor::UI
