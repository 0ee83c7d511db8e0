#include "ui/reward.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "ui/fx/example_fx_ui_generator.h"

namespace Vantor::UI {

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
  const Engine::Ref<Engine::ParticleSystem> confetti = _confetti;
  const Engine::Ref<FX::ExampleFXUIGenerator> coins = _fxuiGenerator;
  scene.Tweens()
      .LocalMoveY(*rewardPanel, 0.0f, _baseDuration)
      .SetDelay(_delay)
      .SetEase(_ease)
      .OnComplete([confetti, coins, done = std::move(onCompleted)] {
        if (confetti) confetti->Play();
        if (coins) coins->MakeMoneyFX();
        if (done) done();
      });
}

}  // namespace Vantor::UI
