#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"
#include "game/level_manager.h"
#include "presentation/learn.h"
#include "presentation/settings_screen.h"
#include "scene/game_scene.h"
#include "ui/canvas_group_window.h"
#include "ui/in_game_screen.h"
#include "ui/ui_manager.h"
#include "ui/watch_screen.h"

// What the screen flow is given of the windows.
struct MenuWindow {
  Vantor::UI::CanvasGroupWindow* window = nullptr;
  Engine::UI::Label* levelLabel = nullptr;
  std::vector<Vantor::UI::UpgradePanel> upgradePanels;
  std::vector<Engine::UI::Button*> upgradeButtons;
  Engine::UI::Button* startButton = nullptr;
  // The pill that opens the list of runs to watch; null on a menu that offers none.
  Engine::UI::Button* watchButton = nullptr;
};

// The HUD's screen component is added once the pause panel, drawn over every window, exists.
struct HudWindow {
  Engine::GameObject* root = nullptr;
  Vantor::UI::CanvasGroupWindow* window = nullptr;
  InGameScreen::SceneValues values;
  Engine::UI::Label* levelLabel = nullptr;
  Engine::UI::Button* settingsButton = nullptr;
};

// The menu: title, level, the start control (the whole screen), the upgrade panels and, when it
// offers runs to watch, the Watch pill over the start control.
MenuWindow BuildMenu(Engine::Scene& scene, Engine::Transform& canvas, bool offersWatch);

// Made-up rivals "playing now" on the menu, drawn from the names text (none without one).
void BuildRivalBars(Engine::Scene& scene, Engine::Transform& menu, const std::optional<std::string>& usernames);

// The in-game HUD: money, level numbers on the progress bar, boost gauge, the settings button.
HudWindow BuildHud(Engine::Scene& scene, Engine::Transform& canvas);

// The settings panel the HUD's gear opens, over everything else; it starts switched off.
struct SettingsPanel {
  Engine::GameObject* root = nullptr;
  SettingsScreen* screen = nullptr;
};
SettingsPanel BuildSettingsPanel(Engine::Scene& scene, Engine::Transform& canvas);

// The list of kept runs the menu's Watch pill opens, a row for each label in order, over every
// window; it starts switched off.
Vantor::UI::WatchScreen* BuildWatchPanel(Engine::Scene& scene, Engine::Transform& canvas,
                                         const std::vector<std::string>& labels);

// The win and lose windows.
Vantor::UI::CanvasGroupWindow* BuildWinWindow(Engine::Scene& scene, Engine::Transform& canvas);
Vantor::UI::CanvasGroupWindow* BuildLoseWindow(Engine::Scene& scene, Engine::Transform& canvas);

// The first level's hint, over the play, with the tutorial that shows it.
Learn* BuildTutorial(Engine::Scene& scene, Engine::Transform& canvas);

// The whole interface on the canvas root, with the screen flow that drives it.
Vantor::UI::UIManager* BuildInterface(Engine::Scene& scene, Engine::GameObject& canvas,
                                      const Engine::Ref<Vantor::Level::LevelManager>& levelManager,
                                      const Engine::Ref<GameController>& controller, const GameSceneOptions& options);
