#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/label.h"
#include "game/player_data.h"
#include "ui/canvas_group_window.h"
#include "ui/upgrade_panel.h"
#include "ui/watch_screen.h"

namespace Vantor::Level {
class LevelManager;
}
class SettingsScreen;

namespace Vantor::UI {

// The screen flow: which of the four windows shows, the level labels, the start-up sequence and
// the upgrades bought with coins.
class UIManager : public Engine::Component {
 public:
  static Engine::Ref<UIManager> instance;

  Engine::Ref<SettingsScreen> settingsScreen;
  // The menu's list of runs to watch; none when the menu offers none.
  Engine::Ref<WatchScreen> watchScreen;
  Engine::Ref<Vantor::Level::LevelManager> levelManager;
  Engine::Ref<CanvasGroupWindow> menuGroup;
  Engine::Ref<CanvasGroupWindow> inGameGroup;
  Engine::Ref<CanvasGroupWindow> winScreen;
  Engine::Ref<CanvasGroupWindow> loseScreen;
  Engine::Ref<Engine::UI::Label> LabelLevelId;
  Engine::Ref<Engine::UI::Label> LabelLevelIdInGame;
  std::vector<UpgradePanel> upgradePanels;
  Engine::Ref<Engine::GameObject> roadTutorial;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartGame();
  void ShowMenu();
  void ShowInGame();
  void ShowWinScreen();
  void ShowLoseSrceen();
  void HideRoadTutorial();
  void Upgrade(int upgradeID);
  void SetUpgradesStats(const std::vector<PlayerUpgradeData>& playerUpgradeData);

  static void ResetClassState();

 private:
  enum class Result { None, Won, Lost };

  Engine::Routine StartUp();
  // Greys each price the player's coins do not reach, and colours it again once they do.
  void ShowAffordablePrices();
  // Analytics hears of each level played: a start whenever play begins on a level.
  static void ReportLevelStart();

  // The result window play last came from, so that only a won level is reported as won.
  Result shownResult_ = Result::None;
};

}  // namespace Vantor::UI
