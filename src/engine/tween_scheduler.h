#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math_types.h"
#include "engine/tween.h"

namespace Engine {

class Transform;

// Runs the tweens of a scene, in the frame's Tweens phase. A tween waits out its delay, reads its
// start value, then moves to its end over its duration on game time (or on unscaled time). Tweens
// on the same value do not replace one another: each runs to its end and fires its own completion.
// A tween starts advancing in the frame it is made, unless it is made by a tween's callback: then
// it waits for the next frame. Callbacks run inside the phase; one that throws is logged and ends
// its own tween only.
class TweenScheduler {
 public:
  TweenScheduler() = default;
  TweenScheduler(const TweenScheduler&) = delete;
  TweenScheduler& operator=(const TweenScheduler&) = delete;

  // Any value, moved by its track over `duration` seconds (0 or less: done on its first update).
  Tween Add(TweenTrack track, float duration);

  // A float, or a colour (all four channels), from what the getter returns at the start to `end`.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  // Only the alpha of a colour.
  Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration);

  // A transform's local position or scale; the tween stops when the transform's object goes.
  // A single axis leaves the other two to whatever else moves them.
  Tween LocalMove(Transform& transform, Vector3 end, float duration);
  Tween LocalMoveX(Transform& transform, float end, float duration);
  Tween LocalMoveY(Transform& transform, float end, float duration);
  Tween LocalMoveZ(Transform& transform, float end, float duration);
  Tween LocalScale(Transform& transform, Vector3 end, float duration);
  Tween LocalScale(Transform& transform, float end, float duration);  // all axes

  // Advances every tween by the frame's scaled or unscaled time.
  void Step(float deltaTime, float unscaledDeltaTime);
  void KillAll();
  // Tweens still running (waiting out a delay or moving).
  std::size_t ActiveCount() const;

 private:
  std::shared_ptr<TweenState> Make(TweenTrack track, float duration);
  Tween OnTransform(Transform& transform, TweenTrack track, float duration);
  Tween LocalMoveAxis(Transform& transform, float Vector3::*axis, float end, float duration);
  void Advance(TweenState& state, float deltaTime);
  void DropFinished();

  std::vector<std::shared_ptr<TweenState>> active_;
  bool stepping_ = false;
};

}  // namespace Engine
