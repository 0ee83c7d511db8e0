/*
 * Runs the win window from its fade-in to the start of the next level. ShowWindow resets the
 * panels and both flags; once the base window reports itself shown, OnShown starts the animations,
 * credits the coins and enables the claim button. The reward animation's callback starts the
 * count-up and the button's delayed growth. Claim then moves the level number on, saves and
 * restarts play. `coinsCredited_` keeps a win's coins from being added twice, and `awaitingClaim_`
 * tells KeepUnclaimedWin whether a win is still to be saved.
 */
#include "ui/win_screen.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/generate_manager.h"
#include "game/static_manager.h"
#include "game/tower_size.h"
#include "presentation/sound_manager.h"
#include "ui/claim_button.h"
#include "ui/round_half_to_even.h"
#include "ui/ui_manager.h"

namespace Vantor::UI {
namespace {

constexpr float kCountSeconds = 0.3f;
constexpr float kClaimButtonScaleSeconds = 0.5f;
constexpr float kClaimButtonWait = 2.0f;  // after the window's own fade time

}  // namespace

WinScreen::WinScreen(CanvasGroupWindow::SceneValues window, Parts parts)
    : CanvasGroupWindow(std::move(window)),
      claimButton(std::move(parts.claimButton)),
      _header(std::move(parts.header)),
      _reward(std::move(parts.reward)) {}

void WinScreen::Awake() {
  _header.Init();
  _reward.Init();
  if (claimButton) claimButton->onClick.Subscribe(this, &WinScreen::Claim);
}

void WinScreen::ShowWindow(std::function<void()>) {
  _header.ResetValues();
  _reward.ResetValues();
  awaitingClaim_ = true;
  coinsCredited_ = false;
  HideClaimButton(claimButton);
  _header.ShowLevel(StaticManager::levelID);
  // The callback can run after this window is gone, so it holds a Ref and tests it rather than
  // capturing `this`.
  const Engine::Ref<WinScreen> self(this);
  CanvasGroupWindow::ShowWindow([self] {
    if (self) self->OnShown();
  });
}

void WinScreen::OnShown() {
  _header.PlayAnimation(nullptr);
  const Engine::Ref<WinScreen> self(this);
  _reward.PlayAnimation([self] {
    if (self) self->ClaimCoins();
  });
  // The money is added as soon as the window is shown; the count-up later changes only the label.
  CreditCoins();
  StaticManager::SuccessVibrate();
  if (claimButton) claimButton->interactable = true;
}

void WinScreen::CreditCoins() {
  // KeepUnclaimedWin also calls this, possibly after OnShown has, and the second call must add
  // nothing.
  if (coinsCredited_) return;
  coinsCredited_ = true;
  if (StaticManager* state = StaticManager::instance.Get()) state->AddMoney(StaticManager::moneyCollectedOnLevel);
}

void WinScreen::ClaimCoins() { SetEarnings(StaticManager::moneyCollectedOnLevel, 1.0f); }

void WinScreen::SetEarnings(int moneyValue, float multiplier) {
  if (!_reward.rewardLabel) return;
  const Engine::Ref<Engine::UI::Label> label = _reward.rewardLabel;
  // The label always holds a whole number here: the reset writes "0".
  const float start = std::stof(label->Text());
  // A multiplier of 1 or less leaves the amount as it is: 40 coins at 1.0f count up to 40, and at
  // 2.0f they would count up to 80.
  const float target = multiplier > 1.0f ? static_cast<float>(moneyValue) * multiplier : static_cast<float>(moneyValue);
  // The tween's lambdas outlive this call, so they share the running value on the heap.
  auto shown = std::make_shared<float>(start);
  auto ticks = std::make_shared<CountUpTicks>(static_cast<int>(RoundHalfToEven(start)),
                                              static_cast<int>(RoundHalfToEven(target)));
  GetScene()
      .Tweens()
      .To([shown] { return *shown; }, [shown](float value) { *shown = value; }, target, kCountSeconds)
      .OnUpdate([shown, label, ticks] {
        if (!label) return;
        const auto value = static_cast<int>(RoundHalfToEven(*shown));
        label->SetText(std::to_string(value));
        ticks->Show(value);
      })
      .SetOwner(*label);
  if (claimButton) {
    GetScene()
        .Tweens()
        .LocalScale(claimButton->GetTransform(), 1.0f, kClaimButtonScaleSeconds)
        .SetDelay(fadeTime + kClaimButtonWait)
        .SetEase(Engine::Easing::OutBack);
  }
}

void WinScreen::Claim() {
  awaitingClaim_ = false;
  if (claimButton) claimButton->interactable = false;
  HideClaimButton(claimButton);
  // Moved on before the save, so that the save happens with the next level's number in place.
  StaticManager::levelID = NextLevelNumber(StaticManager::levelID);
  StaticManager* state = StaticManager::instance.Get();
  if (state != nullptr) state->SavePlayerData();
  StaticManager::Restart();
  if (UIManager* screens = UIManager::instance.Get()) screens->ShowInGame();
  if (state != nullptr) state->LoadNextLevel();
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonMusic();
  if (GenerateManager* generator = GenerateManager::Instance.Get()) generator->RestartLevel();
}

void WinScreen::KeepUnclaimedWin() {
  StaticManager* state = StaticManager::instance.Get();
  // After a claim the level number has already moved on, so saving its successor here would skip a
  // level.
  if (!awaitingClaim_ || state == nullptr) return;
  CreditCoins();
  state->SavePlayerDataAt(NextLevelNumber(StaticManager::levelID));
}

void WinScreen::HideWindow() {
  const Engine::Ref<WinScreen> self(this);
  // The button and stars are put back in the completion callback, not while the window is still
  // hiding.
  CanvasGroupWindow::HideWindow([self] {
    if (!self) return;
    HideClaimButton(self->claimButton);
    for (EndGameStars& star : self->endGameStars) star.ResetStar();
  });
}

}  // namespace Vantor::UI
