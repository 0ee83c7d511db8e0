#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/label.h"
#include "game/player_data.h"
#include "ui/upgrade_panel.h"

namespace Vantor::Level {
class LevelManager;
}

namespace Vantor::UI {

// The screen flow: level labels, the start-up sequence and the upgrade panels.
class UIManager : public Engine::Component {
 public:
  static Engine::Ref<UIManager> instance;

  Engine::Ref<Vantor::Level::LevelManager> levelManager;
  Engine::Ref<Engine::UI::Label> LabelLevelId;
  std::vector<UpgradePanel> upgradePanels;

  void Awake() override;
  void Start() override;

  void SetUpgradesStats(const std::vector<PlayerUpgradeData>& playerUpgradeData);
  void ShowWinScreen();
  void ShowLoseSrceen();

  static void ResetClassState();

 private:
  Engine::Routine StartUp();
};

}  // namespace Vantor::UI
