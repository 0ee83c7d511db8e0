#pragma once

#include "engine/object.h"
#include "engine/scene.h"
#include "game/level_manager.h"
#include "ui/in_game_screen.h"
#include "ui/ui_manager.h"

// The menu: the screen flow with its level label and the upgrade panels.
Vantor::UI::UIManager* BuildMenu(Engine::Scene& scene, Engine::Transform& canvas,
                                 const Engine::Ref<Vantor::Level::LevelManager>& levelManager);

// The in-game HUD: level numbers, progress bar and boost gauge.
InGameScreen* BuildHud(Engine::Scene& scene, Engine::Transform& canvas);
