#pragma once

#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "game/level_manager.h"
#include "presentation/learn.h"
#include "presentation/settings_screen.h"
#include "ui/canvas_group_window.h"
#include "ui/in_game_screen.h"
#include "ui/ui_manager.h"

// What the screen flow is given of the windows.
struct MenuWindow {
  Vantor::UI::CanvasGroupWindow* window = nullptr;
  Engine::UI::Label* levelLabel = nullptr;
  std::vector<Vantor::UI::UpgradePanel> upgradePanels;
  std::vector<Engine::UI::Button*> upgradeButtons;
  Engine::UI::Button* startButton = nullptr;
};

// The HUD's screen component is added once the pause panel, drawn over every window, exists.
struct HudWindow {
  Engine::GameObject* root = nullptr;
  Vantor::UI::CanvasGroupWindow* window = nullptr;
  InGameScreen::SceneValues values;
  Engine::UI::Label* levelLabel = nullptr;
  Engine::UI::Button* settingsButton = nullptr;
};

// The menu: title, level, the start control (the whole screen) and the upgrade panels.
MenuWindow BuildMenu(Engine::Scene& scene, Engine::Transform& canvas);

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

// The win and lose windows.
Vantor::UI::CanvasGroupWindow* BuildWinWindow(Engine::Scene& scene, Engine::Transform& canvas);
Vantor::UI::CanvasGroupWindow* BuildLoseWindow(Engine::Scene& scene, Engine::Transform& canvas);

// The first level's hint, over the play, with the tutorial that shows it.
Learn* BuildTutorial(Engine::Scene& scene, Engine::Transform& canvas);

// The whole interface on the canvas root, with the screen flow that drives it.
Vantor::UI::UIManager* BuildInterface(Engine::Scene& scene, Engine::GameObject& canvas,
                                      const Engine::Ref<Vantor::Level::LevelManager>& levelManager,
                                      const Engine::Ref<GameController>& controller,
                                      const std::optional<std::string>& usernames);
