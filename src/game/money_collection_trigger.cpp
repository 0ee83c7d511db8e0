#include "game/money_collection_trigger.h"

#include "engine/game_object.h"
#include "game/static_manager.h"
#include "game/upgrades.h"

namespace Vantor::Level {

void MoneyCollectionTrigger::OnTriggerEnter(Engine::Collider& other) {
  if (other.GetGameObject().Tag() != "Player") return;
  GetGameObject().SetActive(false);
  StaticManager::AddMoneyOnLevel(UpgradedCoins(moneyCount));
}

}  // namespace Vantor::Level
