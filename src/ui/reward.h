#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/easing.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"

namespace Vantor::UI::FX {
class ExampleFXUIGenerator;
}

namespace Vantor::UI {

// The ticks of a reward's count-up from one sum to another: one each time the shown sum passes
// another of a few even steps of the count, so that any sum ticks a handful of times, not once a
// coin.
class CountUpTicks {
 public:
  CountUpTicks(int from, int to);
  // The count now shows `shown`: a tick when it reached the next step (one for several at once);
  // the last step is the sum counted to.
  void Show(int shown);

  static constexpr int kTicks = 6;

 private:
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

  std::int64_t to_;
  std::int64_t step_;
  std::int64_t nextTick_;
};

// The win window's reward panel: it fades and slides in, throws confetti and a burst of coins.
struct Reward {
  Engine::Ref<Engine::Transform> rewardPanel;
  Engine::Ref<Engine::UI::CanvasGroup> rewardGroup;
  Engine::Ref<Engine::UI::Label> rewardLabel;

  struct SceneValues {
    Engine::Ref<Engine::ParticleSystem> confetti;
    Engine::Ref<FX::ExampleFXUIGenerator> fxuiGenerator;
    Engine::Easing ease = Engine::Easing::OutBack;
    float baseDuration = 0.45f;
    float delay = 0.15f;
  };

  Reward() = default;
  Reward(Engine::Ref<Engine::Transform> panel, Engine::Ref<Engine::UI::CanvasGroup> group,
         Engine::Ref<Engine::UI::Label> label, SceneValues values);

  // Takes the panel's start place, as a local position (see Header::Init).
  void Init();
  void ResetValues();
  void PlayAnimation(std::function<void()> onCompleted);

 private:
  Engine::Vector3 _startPos;
  Engine::Ref<Engine::ParticleSystem> _confetti;
  Engine::Ref<FX::ExampleFXUIGenerator> _fxuiGenerator;
  Engine::Easing _ease = Engine::Easing::OutBack;
  float _baseDuration = 0.45f;
  float _delay = 0.15f;
};

}  // namespace Vantor::UI
