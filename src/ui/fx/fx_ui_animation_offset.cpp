/*
 * Moves the particle evenly towards the target's present position and adds curve offsets.
 */
#include "ui/fx/fx_ui_animation_offset.h"

#include "engine/ui/canvas_position.h"

namespace Vantor::UI::FX {

Engine::Routine FXUIAnimationOffset::AnimationRoutine(Engine::Vector3 startPosition,
                                                      Engine::Ref<Engine::Transform> targetPoint) {
  for (float t = 0.0f; t < 1.0f;) {
    t = NextTime(t);
    Engine::Vector3 position = PointOnTheWay(startPosition, Engine::UI::CanvasPosition(*targetPoint), t);
    // Added after the fraction is clamped, so offsets apply at t = 1 too: only curves ending at 0
    // land exactly on the target.
    position.x += offsetOverLifeTimeX.Evaluate(t);
    position.y += offsetOverLifeTimeY.Evaluate(t);
    Engine::UI::SetCanvasPosition(*myTransform, position);
    co_await Engine::NextFrame{};
  }
}

}  // namespace Vantor::UI::FX
