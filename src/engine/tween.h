#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/easing.h"
#include "engine/math_types.h"
#include "engine/object.h"

namespace Engine {

class Component;
class GameObject;
class Transform;

// What a tween moves. `begin` runs once, on the first update after the delay (where a tween reads
// its start value); `apply` writes the value for an eased fraction, which is exactly 1 on the last
// update and may leave 0..1 in between for back and elastic curves.
struct TweenTrack {
  std::function<void()> begin;
  std::function<void(float eased)> apply;
};

// One tween of the scheduler. Engine use; game code holds a Tween.
struct TweenState {
  TweenTrack track;
  float duration = 0.0f;
  float delay = 0.0f;
  Easing easing = kDefaultEasing;
  bool ignoreTimeScale = false;
  // The tween stops silently once either of these objects is destroyed.
  LifetimeToken owner;
  LifetimeToken target;
  const GameObject* namedBy = nullptr;  // for the log, while alive
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  double elapsed = 0.0;
  bool started = false;
  bool finished = false;

  bool LinksAlive() const { return (!owner || owner->alive) && (!target || target->alive); }
};

// Handle to a tween of the scene's scheduler. The setters are meant for the moment it is made,
// before its first update; copies refer to the same tween, and an empty handle ignores them.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  // Seconds before it starts; negative counts as 0.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Easing easing);
  // Runs on the unscaled frame time, so it goes on while the time scale is 0.
  Tween& SetIgnoreTimeScale(bool ignore = true);

  // The tween stops, with no more callbacks, once its owner is destroyed.
  Tween& SetOwner(const GameObject& owner);
  Tween& SetOwner(const Component& owner);
  Tween& SetOwner(const Transform& owner);
  template <class T>
  Tween& SetOwner(const Ref<T>& owner) {
    if (T* alive = owner.Get()) return SetOwner(*alive);
    Kill();
    return *this;
  }

  // After every update that writes the value, the last one included.
  Tween& OnUpdate(std::function<void()> callback);
  // Once, after the last update (which writes the end value exactly).
  Tween& OnComplete(std::function<void()> callback);

  // Stops it where it is; no completion.
  void Kill();
  // Waiting out its delay or moving; false once complete, killed or its owner is gone.
  bool IsRunning() const;

 private:
  std::weak_ptr<TweenState> state_;
};

// a at 0 and b at 1 exactly, and beyond either end for overshooting curves.
inline float Interpolate(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
  return {Interpolate(a.x, b.x, t), Interpolate(a.y, b.y, t), Interpolate(a.z, b.z, t)};
}
inline Color Interpolate(Color a, Color b, float t) {
  return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t), Interpolate(a.a, b.a, t)};
}

}  // namespace Engine
