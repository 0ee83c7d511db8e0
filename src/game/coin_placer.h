#pragma once

#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "game/money_collection_trigger.h"

class GenerateManager;

namespace Vantor::Level {

struct CoinPlacerSceneValues {
  Engine::Prefab<MoneyCollectionTrigger> coinTemplate;
  // Coins on a tower at most, spread evenly down it.
  int mostCoins = 8;
  // Blocks per coin at the least, so that short towers get few.
  int fewestBlocksPerCoin = 8;
  // How far in front of a block's centre its coin sits, towards the camera.
  float frontOffset = -1.0f;
};

// Puts a few coins on the face of each new tower (a retry's too), where the character passes as
// it breaks through, and takes away those of the tower before.
class CoinPlacer : public Engine::Component, private CoinPlacerSceneValues {
 public:
  using SceneValues = CoinPlacerSceneValues;

  explicit CoinPlacer(SceneValues values) : SceneValues(std::move(values)) {}

  void LateUpdate() override;

 private:
  void Place(const GenerateManager& tower);

  // The generator's count of towers built when the coins were placed.
  int placedOnTower_ = 0;
  std::vector<Engine::Ref<Engine::GameObject>> coins_;
};

}  // namespace Vantor::Level
