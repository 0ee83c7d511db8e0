#include "game/finish_platform.h"

#include "game/game_controller.h"
#include "game/static_manager.h"
#include "game/upgrades.h"
#include "presentation/sound_manager.h"
#include "ui/ui_manager.h"

namespace {

// A won level always pays this (more with the COINS upgrade), whatever was picked up on the way.
constexpr int kWinCoins = 500;

}  // namespace

void FinishPlatform::OnCollisionEnter(const Engine::Collision& collision) {
  if (collision.tag != "Player" || GameController::IsWin) return;
  StaticManager::moneyCollectedOnLevel = UpgradedCoins(kWinCoins);
  if (auto* screens = Vantor::UI::UIManager::instance.Get()) screens->ShowWinScreen();
  if (auto* sound = SoundManager::Instance.Get()) sound->PlayWinMusic();
  GameController::IsWin = true;
}
