#include "game/coin_placer.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/game_controller.h"
#include "game/generate_manager.h"

namespace Vantor::Level {

void CoinPlacer::LateUpdate() {
  const GameController* controller = GameController::Instance.Get();
  if (controller == nullptr || !controller->CurrListBlocks || controller->CurrListBlocks == tower_) return;
  tower_ = controller->CurrListBlocks;
  for (const Engine::Ref<Engine::GameObject>& coin : coins_) {
    if (coin) Engine::Destroy(coin.Get());
  }
  coins_.clear();
  Place(*tower_);
}

void CoinPlacer::Place(const BlockList& blocks) {
  if (!coinTemplate || fewestBlocksPerCoin <= 0) return;
  const int count = std::min(mostCoins, static_cast<int>(blocks.size()) / fewestBlocksPerCoin);
  const int spacing = static_cast<int>(blocks.size()) / (count + 1);
  for (int i = 1; i <= count; ++i) {
    const GenerateManager* generator = GenerateManager::Instance.Get();
    if (generator == nullptr) return;
    const Engine::Vector3 at = generator->BlockPosition(i * spacing) + Engine::Vector3{0.0f, 0.0f, frontOffset};
    MoneyCollectionTrigger* coin = GetScene().Instantiate(coinTemplate, at, Engine::Quaternion::Identity());
    coins_.emplace_back(&coin->GetGameObject());
  }
}

}  // namespace Vantor::Level
