#pragma once

#include <utility>

#include "engine/animation_curve.h"
#include "ui/fx/fx_ui_animation.h"

namespace Vantor::UI::FX {

struct FXUIAnimationOffsetSceneValues {
  // Offsets in canvas units added to y and x at each normalised time.
  Engine::AnimationCurve offsetOverLifeTimeY;
  Engine::AnimationCurve offsetOverLifeTimeX;
};

// Flies along the straight line to the target at constant speed, pushed off it in x and y by the
// offset curves.
class FXUIAnimationOffset : public FXUIAnimation, private FXUIAnimationOffsetSceneValues {
 public:
  using SceneValues = FXUIAnimationOffsetSceneValues;

  FXUIAnimationOffset(FXUIAnimation::SceneValues flying, SceneValues curves)
      : FXUIAnimation(flying), SceneValues(std::move(curves)) {}

 protected:
  Engine::Routine AnimationRoutine(Engine::Vector3 startPosition, Engine::Ref<Engine::Transform> targetPoint) override;
};

}  // namespace Vantor::UI::FX
