/*
 * Moves the particle along the line by a curve, rereading the target each frame so that a moving
 * one is followed.
 */
#include "ui/fx/fx_ui_animation_distance.h"

#include "engine/ui/canvas_position.h"

namespace Vantor::UI::FX {

Engine::Routine FXUIAnimationDistance::AnimationRoutine(Engine::Vector3 startPosition,
                                                        Engine::Ref<Engine::Transform> targetPoint) {
  for (float t = 0.0f; t < 1.0f;) {
    t = NextTime(t);
    const Engine::Vector3 target = Engine::UI::CanvasPosition(*targetPoint);
    Engine::UI::SetCanvasPosition(*myTransform, PointOnTheWay(startPosition, target, distanceLerp.Evaluate(t)));
    // Waits after the step to 1 too, before the flight counts as finished.
    co_await Engine::NextFrame{};
  }
}

}  // namespace Vantor::UI::FX
