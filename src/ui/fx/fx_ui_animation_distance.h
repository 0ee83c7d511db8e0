#pragma once

#include <utility>

#include "engine/animation_curve.h"
#include "ui/fx/fx_ui_animation.h"

namespace Vantor::UI::FX {

struct FXUIAnimationDistanceSceneValues {
  // The fraction of the way from the start to the target at each normalised time.
  Engine::AnimationCurve distanceLerp;
};

// Flies along the straight line to the target, as far along it as the distance curve says.
class FXUIAnimationDistance : public FXUIAnimation, private FXUIAnimationDistanceSceneValues {
 public:
  using SceneValues = FXUIAnimationDistanceSceneValues;

  FXUIAnimationDistance(FXUIAnimation::SceneValues flying, SceneValues curves)
      : FXUIAnimation(flying), SceneValues(std::move(curves)) {}

 protected:
  Engine::Routine AnimationRoutine(Engine::Vector3 startPosition, Engine::Ref<Engine::Transform> targetPoint) override;
};

}  // namespace Vantor::UI::FX
