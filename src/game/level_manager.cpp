/*
 * Picks how the generator builds the tower at the start: level 1 calls GenerateLevelSingleColor
 * with the size from TowerBlockCount, and any other level goes through RestartLevel. Without a
 * generator nothing is built.
 */
#include "game/level_manager.h"

#include "engine/scene.h"
#include "game/generate_manager.h"
#include "game/static_manager.h"
#include "game/tower_size.h"

namespace Vantor::Level {

void LevelManager::StartLevel() {
  GenerateManager* generator = GenerateManager::Instance.Get();
  if (generator == nullptr) return;
  if (StaticManager::levelID == 1) {
    generator->GenerateLevelSingleColor(TowerBlockCount(1));
  } else {
    generator->RestartLevel();
  }
}

void LevelManager::LoadLevelFromResources() {
  if (currentLevel) Engine::Destroy(currentLevel.Get());
  if (currentPlayer) Engine::Destroy(currentPlayer.Get());
}

}  // namespace Vantor::Level
