#include "game/game_controller.h"

Engine::Ref<GameController> GameController::Instance;
bool GameController::IsWin = false;
std::vector<int> GameController::CurrColorBlocks;

void GameController::ResetClassState() {
  Instance = nullptr;
  IsWin = false;
  CurrColorBlocks.clear();
}

void GameController::Awake() {
  Instance = this;
  CurrColorBlocks.clear();
}
