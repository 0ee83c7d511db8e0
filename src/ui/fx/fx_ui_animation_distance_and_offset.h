#pragma once

#include <utility>

#include "engine/animation_curve.h"
#include "ui/fx/fx_ui_animation.h"

namespace Vantor::UI::FX {

struct FXUIAnimationDistanceAndOffsetSceneValues {
  // Offsets in canvas units added to y and x at each normalised time.
  Engine::AnimationCurve offsetOverLifeTimeY;
  Engine::AnimationCurve offsetOverLifeTimeX;
  // The fraction of the way from the start to the target at each normalised time.
  Engine::AnimationCurve distanceLerp;
};

// Flies along the straight line as far as the distance curve says, pushed off it in x and y by
// the offset curves.
class FXUIAnimationDistanceAndOffset : public FXUIAnimation, private FXUIAnimationDistanceAndOffsetSceneValues {
 public:
  using SceneValues = FXUIAnimationDistanceAndOffsetSceneValues;

  FXUIAnimationDistanceAndOffset(FXUIAnimation::SceneValues flying, SceneValues curves)
      : FXUIAnimation(flying), SceneValues(std::move(curves)) {}

 protected:
  Engine::Routine AnimationRoutine(Engine::Vector3 startPosition, Engine::Ref<Engine::Transform> targetPoint) override;
};

}  // namespace Vantor::UI::FX
