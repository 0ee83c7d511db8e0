/*
 * Plays a configured change of a float or of its own transform by giving the scene's scheduler a
 * track that writes the value for each eased fraction. The start value is settled before the first
 * tween is made and reused by later plays. Completion blocks Play until Rewind clears it.
 */
#include "engine/tween_animation.h"

#include <stdexcept>
#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace Engine {

// start_ is copied from the member values_, as the parameter has been moved from by then; values_
// must stay declared before start_.
TweenAnimation::TweenAnimation(SceneValues values) : values_(std::move(values)), start_(values_.from) {
  if (values_.target == TweenAnimationTarget::Value && !values_.setter) {
    throw std::invalid_argument("A tween animation of a value needs a setter");
  }
}

void TweenAnimation::Start() {
  if (values_.autoPlay) Play();
}

Vector3 TweenAnimation::Read() const {
  switch (values_.target) {
    case TweenAnimationTarget::Value:
      // A missing getter reads as 0, so only the setter is required.
      return Vector3{values_.getter ? values_.getter() : 0.0f, 0.0f, 0.0f};
    case TweenAnimationTarget::LocalScale:
      return GetTransform().LocalScale();
    case TweenAnimationTarget::LocalPosition:
      return GetTransform().LocalPosition();
  }
  return {};
}

void TweenAnimation::Write(Vector3 value) {
  switch (values_.target) {
    case TweenAnimationTarget::Value:
      values_.setter(value.x);
      break;
    case TweenAnimationTarget::LocalScale:
      GetTransform().SetLocalScale(value);
      break;
    case TweenAnimationTarget::LocalPosition:
      GetTransform().SetLocalPosition(value);
      break;
  }
}

Vector3 TweenAnimation::StartValue() {
  // Captured once: a replay must begin where the first did, not at the end value the last play
  // left behind.
  if (!start_) start_ = Read();
  return *start_;
}

void TweenAnimation::Restart() {
  Rewind();
  Play();
}

void TweenAnimation::Rewind() {
  // Killed first, so that the old tween cannot overwrite the start value and Play does not take it
  // for running.
  tween_.Kill();
  complete_ = false;
  Write(StartValue());
}

void TweenAnimation::Play() {
  if (tween_.IsRunning() || complete_) return;
  // Fills start_, which the track dereferences without a check.
  StartValue();
  Begin();
}

void TweenAnimation::Begin() {
  // The scheduler eases a fraction; this animation turns it into a value between its two ends.
  TweenTrack track{{}, [this](float eased) { Write(Interpolate(*start_, values_.to, eased)); }};
  // The callbacks capture this, so the tween is tied to the life of the game object. Nothing is
  // written during the delay: a plain Play leaves the current value until then, while Restart has
  // already written the start value.
  tween_ = GetScene()
               .Tweens()
               .Add(std::move(track), values_.duration)
               .SetDelay(values_.delay)
               .SetEase(values_.easing)
               .SetIgnoreTimeScale(values_.ignoreTimeScale)
               .SetOwner(*this)
               .OnComplete([this] { complete_ = true; });
}

}  // namespace Engine
