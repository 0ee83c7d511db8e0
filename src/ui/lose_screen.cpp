/*
 * Runs the lose window from its reset to the claim. ShowWindow puts the header, skull and claim
 * button back to their start state and writes the texts, then passes OnShown to the base class as
 * the callback that starts the tweens, the delayed sound and the vibration. Claim credits the
 * coins and hands play back through UIManager, whose ShowInGame also hides this window.
 */
#include "ui/lose_screen.h"

#include <fmt/format.h>

#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/generate_manager.h"
#include "game/static_manager.h"
#include "presentation/sound_manager.h"
#include "ui/claim_button.h"
#include "ui/ui_manager.h"

namespace Vantor::UI {
namespace {

constexpr float kSkullDelay = 1.0f;
constexpr float kSkullSeconds = 0.5f;
constexpr float kClaimButtonWait = 1.0f;  // after the window's own fade time
constexpr float kClaimButtonSeconds = 0.2f;

}  // namespace

LoseScreen::LoseScreen(CanvasGroupWindow::SceneValues window, Parts parts)
    : CanvasGroupWindow(std::move(window)),
      claimButton(std::move(parts.claimButton)),
      _header(std::move(parts.header)),
      skullImage(std::move(parts.skullImage)),
      coinsLabel(std::move(parts.coinsLabel)) {}

void LoseScreen::Awake() {
  _header.Init();
  if (claimButton) claimButton->onClick.Subscribe(this, &LoseScreen::Claim);
}

void LoseScreen::ShowWindow(std::function<void()>) {
  _header.ResetValues();
  if (skullImage) {
    // Alpha and scale go back to zero on each showing, because the tweens start from the current
    // values and would have nothing to animate after an earlier loss.
    skullImage->color = {1.0f, 1.0f, 1.0f, 0.0f};
    skullImage->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  }
  HideClaimButton(claimButton);
  _header.ShowLevel(StaticManager::levelID);
  if (coinsLabel) coinsLabel->SetText(fmt::format("+{}", StaticManager::moneyCollectedOnLevel));
  const Engine::Ref<LoseScreen> self(this);
  CanvasGroupWindow::ShowWindow([self] {
    if (self) self->OnShown();
  });
}

void LoseScreen::OnShown() {
  _header.PlayAnimation(nullptr);
  ShowSkullWithClaimButton();
  StartCoroutine(SoundWithTheSkull());
  StaticManager::SuccessVibrate();
  if (claimButton) claimButton->interactable = true;
}

void LoseScreen::ShowSkullWithClaimButton() {
  Engine::TweenScheduler& tweens = GetScene().Tweens();
  if (skullImage) {
    const Engine::Ref<Engine::UI::Image> skull = skullImage;
    tweens
        .To([skull] { return skull ? skull->color : Engine::Color{}; },
            [skull](Engine::Color value) {
              if (skull) skull->color = value;
            },
            Engine::Color::White(), kSkullSeconds)
        .SetDelay(kSkullDelay)
        .SetEase(Engine::Easing::OutQuad)
        .SetOwner(*skull);
    tweens.LocalScale(skull->GetTransform(), 1.0f, kSkullSeconds)
        .SetDelay(kSkullDelay)
        .SetEase(Engine::Easing::OutQuad);
  }
  if (claimButton) {
    // The delay counts from this call: with a fadeTime of 0.5 the button starts growing at 1.5 s,
    // just as the skull finishes (1.0 + 0.5), and is full size at 1.7 s.
    tweens.LocalScale(claimButton->GetTransform(), 1.0f, kClaimButtonSeconds)
        .SetDelay(fadeTime + kClaimButtonWait)
        .SetEase(Engine::Easing::OutQuad);
  }
}

Engine::Routine LoseScreen::SoundWithTheSkull() {
  co_await Engine::WaitForSeconds{kSkullDelay};
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayLoseMusic();
}

void LoseScreen::Claim() {
  // Switched off first so that a second press cannot credit the same coins again; OnShown switches
  // it back on.
  if (claimButton) claimButton->interactable = false;
  StaticManager* state = StaticManager::instance.Get();
  if (state != nullptr) {
    state->AddMoney(StaticManager::moneyCollectedOnLevel);
    // The coins just credited are kept: quitting now must not lose what the player saw added.
    state->SavePlayerData();
  }
  StaticManager::Restart();
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonMusic();
  // Must come after AddMoney, since ShowInGame sets moneyCollectedOnLevel to 0.
  if (UIManager* screens = UIManager::instance.Get()) screens->ShowInGame();
  if (state != nullptr) state->LoadNextLevel();
  if (GenerateManager* generator = GenerateManager::Instance.Get()) generator->RestartLevel();
}

void LoseScreen::HideWindow() {
  const Engine::Ref<LoseScreen> self(this);
  // The button is hidden in the callback, so it stays in place while the window is still going
  // away.
  CanvasGroupWindow::HideWindow([self] {
    if (self) HideClaimButton(self->claimButton);
  });
}

}  // namespace Vantor::UI
