#pragma once

#include <functional>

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
