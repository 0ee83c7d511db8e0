#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace Vantor::Level {

// Starts the first tower and removes the placeholder objects the scene may hold.
class LevelManager : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> currentLevel;
  Engine::Ref<Engine::GameObject> currentPlayer;

  void StartLevel();
  void LoadLevelFromResources();
};

}  // namespace Vantor::Level
