/*
 * Plays the entrance of the reward panel and decides when a running count makes a tick sound. For
 * the panel, Init records the start place, ResetValues returns to it with the group transparent,
 * and PlayAnimation fades and slides from there, so they are called in that order. CountUpTicks
 * works separately: it is fed each shown sum and keeps the next threshold that will sound.
 */
#include "ui/reward.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "presentation/settings_screen.h"
#include "presentation/sound_manager.h"
#include "ui/fx/example_fx_ui_generator.h"

namespace Vantor::UI {

// In 64 bits: a sum near the largest int must not overflow on its way.
CountUpTicks::CountUpTicks(int from, int to)
    : to_(to),
      step_(std::max<std::int64_t>(1, (std::int64_t{to} - from + kTicks - 1) / kTicks)),
      nextTick_(to > from ? std::min<std::int64_t>(from + step_, to) : kNever) {}

void CountUpTicks::Show(int shown) {
  if (shown < nextTick_) return;
  // Skips every step already passed, so a jump sounds once. From 0 to 100 the step is 17 and the
  // first tick is due at 17; if 40 is shown then, the next is due at 51. Reaching the final sum
  // sets kNever, which no int can reach.
  nextTick_ = shown >= to_ ? kNever : std::min(to_, nextTick_ + step_ * ((shown - nextTick_) / step_ + 1));
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayCountTickMusic();
}

Reward::Reward(Engine::Ref<Engine::Transform> panel, Engine::Ref<Engine::UI::CanvasGroup> group,
               Engine::Ref<Engine::UI::Label> label, SceneValues values)
    : rewardPanel(std::move(panel)),
      rewardGroup(std::move(group)),
      rewardLabel(std::move(label)),
      _confetti(std::move(values.confetti)),
      _fxuiGenerator(std::move(values.fxuiGenerator)),
      _ease(values.ease),
      _baseDuration(values.baseDuration),
      _delay(values.delay) {}

void Reward::Init() {
  // Must run while the panel is still at its place in the scene, before a slide has moved it to y
  // 0.
  if (rewardPanel) _startPos = rewardPanel->LocalPosition();
}

void Reward::ResetValues() {
  if (rewardLabel) rewardLabel->SetText("0");
  if (rewardPanel) rewardPanel->SetLocalPosition(_startPos);
  if (rewardGroup) rewardGroup->SetAlpha(0.0f);
}

void Reward::PlayAnimation(std::function<void()> onCompleted) {
  if (!rewardPanel || !rewardGroup) return;
  Engine::Scene& scene = rewardGroup->GetScene();
  const Engine::Ref<Engine::UI::CanvasGroup> group = rewardGroup;
  scene.Tweens()
      .To([group] { return group ? group->Alpha() : 0.0f; },
          [group](float alpha) {
            if (group) group->SetAlpha(alpha);
          },
          1.0f, _baseDuration)
      .SetDelay(_delay)
      .SetEase(_ease)
      .SetOwner(*group);
  // Reward is a plain struct with no Ref to test, so the callback takes copies of what it needs
  // and never touches this.
  const Engine::Ref<Engine::ParticleSystem> confetti = _confetti;
  const Engine::Ref<FX::ExampleFXUIGenerator> coins = _fxuiGenerator;
  scene.Tweens()
      .LocalMoveY(*rewardPanel, 0.0f, _baseDuration)
      .SetDelay(_delay)
      .SetEase(_ease)
      .OnComplete([confetti, coins, done = std::move(onCompleted)] {
        // Reduced motion drops the confetti only; the coins and the completion callback still run.
        if (confetti && !SettingsScreen::ReducedMotion) confetti->Play();
        if (coins) coins->MakeMoneyFX();
        if (done) done();
      });
}

}  // namespace Vantor::UI
