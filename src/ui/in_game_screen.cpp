/*
 * Shows level progress and a boost bar that destroyed blocks fill and time drains. RestartLevel
 * sizes both from the block count and subscribes DestroyBlock to the current character, and each
 * destroyed block then advances them. Update drains the bar every frame, at one rate during a
 * charge and another outside it. The static PlayerController::IsCharge decides which, and blocks
 * destroyed while it is set leave the boost alone. The settings panel stops and restarts time
 * through the engine's time scale.
 */
#include "ui/in_game_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/time.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/saturating.h"
#include "game/static_manager.h"
#include "game/upgrades.h"
#include "presentation/sound_manager.h"

Engine::Ref<InGameScreen> InGameScreen::Instance;

namespace {

constexpr float kChargeThreshold = 0.95f;
constexpr float kChargeDrainPerBlock = 0.25f;

// Null without a controller or a current character, so callers test the result.
PlayerController* CurrentCharacter() {
  GameController* controller = GameController::Instance.Get();
  return controller ? controller->CurrPlayerController.Get() : nullptr;
}

}  // namespace

void InGameScreen::ResetClassState() { Instance = nullptr; }

void InGameScreen::Awake() { Instance = this; }

void InGameScreen::RestartLevel(int countBlock) {
  currLevelLabel->SetText(std::to_string(StaticManager::levelID));
  // Saturates, so the largest level number does not overflow.
  nextLevelLabel->SetText(std::to_string(SaturatingAdd(StaticManager::levelID, 1)));
  progressBar->SetMaxValue(static_cast<float>(countBlock));
  progressBar->SetValue(0.0f);
  const int k = countBlock > 0 ? static_cast<int>(std::sqrt(static_cast<float>(countBlock))) : 0;
  // One and a half times the root of the block count, in whole numbers: 100 blocks give 10 + 5 =
  // 15, and each block then fills 1/15 of the bar before upgrades. A count of 0 gives 0, and the
  // next line avoids dividing by it.
  countBlockForStartBoost = k + k / 2;
  valueProgressBoost = countBlockForStartBoost > 0 ? 1.0f / static_cast<float>(countBlockForStartBoost) : 1.0f;
  if (PlayerController* character = CurrentCharacter()) {
    character->OnDestroyBlock.Subscribe(this, &InGameScreen::DestroyBlock);
    character->countDestroyBlockUnderCharge = countBlockForStartBoost;
  }
  // Used by Update as fill lost per second of charge: 15 blocks give 3.75.
  timeBeforeDisactiveBoost = static_cast<float>(countBlockForStartBoost) * kChargeDrainPerBlock;
}

void InGameScreen::DestroyBlock(int) {
  progressBar->SetValue(progressBar->Value() + 1.0f);
  if (!progerssBoostIndicator->ActiveSelf() && StaticManager::levelID >= 1) {
    progerssBoostIndicator->SetActive(true);
    // A bar that has just appeared starts empty.
    progerssBoost->SetFillAmount(0.0f);
  }
  if (PlayerController::IsCharge || StaticManager::levelID < 1) return;
  // Tests the fill as it was before this block's rise, so the block that lifts it past 0.95 does
  // not start the charge; a later one does, if the drain has not pulled the fill back below.
  if (progerssBoost->FillAmount() >= kChargeThreshold) {
    if (PlayerController* character = CurrentCharacter()) character->ActiveCharge();
    progerssBoost->SetFillAmount(1.0f);
    progerssBoost->color = boostChargedColour;
  }
  const float before = progerssBoost->FillAmount();
  progerssBoost->SetFillAmount(before + valueProgressBoost * UpgradeFactor(UpgradeTrack::Boost));
  // Measured from the fill read back after the change, not from the step asked for.
  largestBoostRise = std::max(largestBoostRise, progerssBoost->FillAmount() - before);
}

void InGameScreen::Unsubscribe() {
  if (PlayerController* character = CurrentCharacter()) {
    character->OnDestroyBlock.Unsubscribe(this, &InGameScreen::DestroyBlock);
  }
}

void InGameScreen::ResetBoost() {
  progerssBoostIndicator->SetActive(false);
  progerssBoost->SetFillAmount(0.0f);
  progerssBoost->color = boostFillColour;
}

void InGameScreen::Pulse(float deltaTime) {
  pulseTime = PlayerController::IsCharge ? pulseTime + deltaTime : 0.0f;
  // Goes from 0 to 1 and back once per pulse. Outside a charge pulseTime is 0, the cosine is 1 and
  // the scale returns to exactly 1.
  const float swell = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * kPulsesPerSecond * pulseTime);
  const float scale = 1.0f + kPulseGrowth * swell;
  progerssBoostIndicator->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

void InGameScreen::Update() {
  const float deltaTime = Engine::Time::DeltaTime();
  Pulse(deltaTime);
  if (PlayerController::IsCharge) {
    progerssBoost->SetFillAmount(progerssBoost->FillAmount() - timeBeforeDisactiveBoost * deltaTime);
    // Only hides the indicator; the fill colour comes back through ResetBoost once the charge is
    // over.
    if (progerssBoost->FillAmount() <= 0.0f) progerssBoostIndicator->SetActive(false);
  } else {
    progerssBoost->SetFillAmount(progerssBoost->FillAmount() - speedDecreasingBoost * deltaTime);
    if (progerssBoost->FillAmount() <= 0.0f) ResetBoost();
  }
}

void InGameScreen::OpenPanelSettings() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonMusic();
  Pause();
}

void InGameScreen::Pause() {
  if (panelSettings) panelSettings->SetActive(true);
  // Time stops even without a panel. Scaled frame time becomes 0, so the boost bar neither drains
  // nor pulses.
  Engine::Time::SetTimeScale(0.0f);
}

void InGameScreen::ClosePanelSettings() {
  if (panelSettings) panelSettings->SetActive(false);
  // Sets normal speed outright, whatever the scale was before the pause.
  Engine::Time::SetTimeScale(1.0f);
}
