/*
 * Compares the generator's tower count with the one last seen and, when they differ, destroys the
 * old coins and spaces new ones down the tower by block ID.
 */
#include "game/coin_placer.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/generate_manager.h"

namespace Vantor::Level {

void CoinPlacer::LateUpdate() {
  const GenerateManager* generator = GenerateManager::Instance.Get();
  if (generator == nullptr || generator->TowersBuilt() == placedOnTower_) return;
  placedOnTower_ = generator->TowersBuilt();
  for (const Engine::Ref<Engine::GameObject>& coin : coins_) {
    if (coin) Engine::Destroy(coin.Get());
  }
  coins_.clear();
  Place(*generator);
}

void CoinPlacer::Place(const GenerateManager& tower) {
  if (!coinTemplate || fewestBlocksPerCoin <= 0) return;
  const int blocks = tower.TowerBlocks();
  const int count = std::min(mostCoins, blocks / fewestBlocksPerCoin);
  // Dividing by one more than the count keeps the last coin above the tower's end: 100 blocks give
  // min(8, 12) = 8 coins, 11 apart, at IDs 11 to 88.
  const int spacing = blocks / (count + 1);
  for (int i = 1; i <= count; ++i) {
    const Engine::Vector3 at = tower.BlockPosition(i * spacing) + Engine::Vector3{0.0f, 0.0f, frontOffset};
    MoneyCollectionTrigger* coin = GetScene().Instantiate(coinTemplate, at, Engine::Quaternion::Identity());
    coins_.emplace_back(&coin->GetGameObject());
  }
}

}  // namespace Vantor::Level
