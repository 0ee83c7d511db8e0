/*
 * Passes the settings of a tween on to the state its weak pointer refers to. Each call locks that
 * pointer first; once the state is gone a setter does nothing and still returns the handle, so
 * chained calls keep working.
 */
#include "engine/tween.h"

#include <cmath>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Engine {

Tween& Tween::SetDelay(float seconds) {
  // NaN and infinity count as 0 too, so a tween cannot wait forever.
  if (auto state = state_.lock()) state->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetEase(Easing easing) {
  if (auto state = state_.lock()) state->easing = easing;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (auto state = state_.lock()) state->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetOwner(const GameObject& owner) {
  if (auto state = state_.lock()) {
    state->owner = owner.Life();
    // A plain pointer, to be followed only while the life token says the object is alive.
    state->namedBy = &owner;
  }
  return *this;
}

Tween& Tween::SetOwner(const Component& owner) { return SetOwner(owner.GetGameObject()); }

Tween& Tween::SetOwner(const Transform& owner) { return SetOwner(owner.GetGameObject()); }

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto state = state_.lock()) state->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto state = state_.lock()) state->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill() {
  // Only marks the tween; the scheduler skips it from then on and removes it later.
  if (auto state = state_.lock()) state->finished = true;
}

bool Tween::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished && state->LinksAlive();
}

}  // namespace Engine
