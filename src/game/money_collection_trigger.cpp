/*
 * Turns a touch by an object tagged Player into money for the level, scaled by UpgradedCoins, and
 * hides the coin.
 */
#include "game/money_collection_trigger.h"

#include "engine/game_object.h"
#include "game/static_manager.h"
#include "game/upgrades.h"
#include "presentation/sound_manager.h"

namespace Vantor::Level {

void MoneyCollectionTrigger::OnTriggerEnter(Engine::Collider& other) {
  // Any other tag leaves the coin in place.
  if (other.GetGameObject().Tag() != "Player") return;
  GetGameObject().SetActive(false);
  StaticManager::AddMoneyOnLevel(UpgradedCoins(moneyCount));
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayCoinMusic();
}

}  // namespace Vantor::Level
