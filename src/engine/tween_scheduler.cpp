/*
 * Runs tweens frame by frame. The makers wrap a getter and setter, or a transform, in a track
 * whose begin reads the start value and whose apply writes the eased one; Make puts it on the
 * active list and Step advances the list in order. Ending a tween only marks it finished, and its
 * entry is erased later, outside the walk. The list owns the states, while the handles given out
 * refer to them weakly.
 */
#include "engine/tween_scheduler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace Engine {
namespace {

// The end of a delay or a duration made of whole frames must not slip a frame by a rounding error.
constexpr double kTimeEpsilon = 1e-6;

// A length of 0, which NaN, infinity and negatives also become, makes a tween jump to its end on
// its first update after the delay.
float NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

// Runs one callback of a tween; one that throws is logged and ends the tween. False when the
// tween has ended, by the callback or because of it.
template <class F>
bool Run(TweenState& state, const char* what, F&& callback) {
  try {
    callback();
  } catch (...) {
    state.finished = true;
    // namedBy may point to a destroyed object, so its name is read only while the links are alive.
    LogUncaught(what,
                state.namedBy != nullptr && state.LinksAlive() ? state.namedBy->Name() : std::string("the scene"));
  }
  // Read again even without an exception, because the callback may have killed its own tween.
  return !state.finished;
}

// A tween of one value between what the getter gives at the start and the end.
template <class T>
TweenTrack ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end) {
  // Shared by both lambdas: begin fills it and apply reads it at every later update.
  auto start = std::make_shared<T>();
  return TweenTrack{[getter = std::move(getter), start] { *start = getter(); },
                    [setter = std::move(setter), start, end](float eased) { setter(Interpolate(*start, end, eased)); }};
}

}  // namespace

std::shared_ptr<TweenState> TweenScheduler::Make(TweenTrack track, float duration) {
  auto state = std::make_shared<TweenState>();
  state->track = std::move(track);
  state->duration = NonNegative(duration);
  // The setters chained onto the returned handle still take effect, since nothing advances the
  // tween before a later step.
  active_.push_back(state);
  return state;
}

Tween TweenScheduler::Add(TweenTrack track, float duration) { return Tween(Make(std::move(track), duration)); }

Tween TweenScheduler::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return Add(ValueTrack(std::move(getter), std::move(setter), end), duration);
}

Tween TweenScheduler::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return Add(ValueTrack(std::move(getter), std::move(setter), end), duration);
}

Tween TweenScheduler::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                           float duration) {
  // The other channels are read again at each update, so a colour tween alongside keeps them.
  auto start = std::make_shared<float>();
  // Only alpha is remembered from the start. The getter is copied here, not moved, because the
  // second lambda needs it too.
  TweenTrack track{[getter, start] { *start = getter().a; },
                   [getter, setter = std::move(setter), start, endAlpha](float eased) {
                     Color color = getter();
                     color.a = Interpolate(*start, endAlpha, eased);
                     setter(color);
                   }};
  return Add(std::move(track), duration);
}

Tween TweenScheduler::OnTransform(Transform& transform, TweenTrack track, float duration) {
  auto state = Make(std::move(track), duration);
  // The lambdas hold a bare Transform pointer; this token ends the tween before they would use a
  // destroyed one. It is separate from owner, so a later SetOwner adds a second condition instead
  // of replacing this one.
  state->target = transform.Life();
  state->namedBy = &transform.GetGameObject();
  return Tween(state);
}

Tween TweenScheduler::LocalMove(Transform& transform, Vector3 end, float duration) {
  auto start = std::make_shared<Vector3>();
  Transform* moved = &transform;
  return OnTransform(
      transform,
      TweenTrack{[moved, start] { *start = moved->LocalPosition(); },
                 [moved, start, end](float eased) { moved->SetLocalPosition(Interpolate(*start, end, eased)); }},
      duration);
}

Tween TweenScheduler::LocalMoveAxis(Transform& transform, float Vector3::*axis, float end, float duration) {
  auto start = std::make_shared<float>();
  Transform* moved = &transform;
  return OnTransform(transform,
                     TweenTrack{[moved, start, axis] { *start = moved->LocalPosition().*axis; },
                                [moved, start, axis, end](float eased) {
                                  // The position is read afresh and only one axis replaced, so
                                  // tweens on X and Y can run together on one transform. A
                                  // LocalMove alongside would write all three axes.
                                  Vector3 position = moved->LocalPosition();
                                  position.*axis = Interpolate(*start, end, eased);
                                  moved->SetLocalPosition(position);
                                }},
                     duration);
}

Tween TweenScheduler::LocalMoveX(Transform& transform, float end, float duration) {
  return LocalMoveAxis(transform, &Vector3::x, end, duration);
}

Tween TweenScheduler::LocalMoveY(Transform& transform, float end, float duration) {
  return LocalMoveAxis(transform, &Vector3::y, end, duration);
}

Tween TweenScheduler::LocalMoveZ(Transform& transform, float end, float duration) {
  return LocalMoveAxis(transform, &Vector3::z, end, duration);
}

Tween TweenScheduler::LocalScale(Transform& transform, Vector3 end, float duration) {
  auto start = std::make_shared<Vector3>();
  Transform* scaled = &transform;
  return OnTransform(
      transform,
      TweenTrack{[scaled, start] { *start = scaled->LocalScale(); },
                 [scaled, start, end](float eased) { scaled->SetLocalScale(Interpolate(*start, end, eased)); }},
      duration);
}

Tween TweenScheduler::LocalScale(Transform& transform, float end, float duration) {
  return LocalScale(transform, Vector3{end, end, end}, duration);
}

void TweenScheduler::Step(float deltaTime, float unscaledDeltaTime) {
  // Keeps DropFinished from erasing entries while the loop indexes the list, as when a callback
  // calls KillAll.
  stepping_ = true;
  // Tweens made by callbacks during the walk join at the end of the list and wait for the next step.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the pointer, not a reference into the list, because a callback may add a tween and
    // make the list reallocate.
    const std::shared_ptr<TweenState> state = active_[i];
    Advance(*state, state->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
  }
  stepping_ = false;
  // Comes after the flag is cleared, otherwise it would return without erasing.
  DropFinished();
}

void TweenScheduler::Advance(TweenState& state, float deltaTime) {
  // Reached when a tween earlier in the same step killed this one.
  if (state.finished) return;
  if (!state.LinksAlive()) {
    state.finished = true;
    return;
  }
  // Counts the delay as well as the movement, which is why the delay is subtracted below.
  state.elapsed += static_cast<double>(deltaTime);
  if (!state.started) {
    if (state.elapsed + kTimeEpsilon < static_cast<double>(state.delay)) return;
    state.started = true;
    // A begin that throws or kills the tween stops it before any value is written.
    if (state.track.begin && !Run(state, "the start of a tween", state.track.begin)) return;
  }
  // Time past the delay goes into the movement. With a delay of 0.5 s and steps of 0.2 s, the
  // third step reaches 0.6 s and the tween starts 0.1 s in.
  const double moving = state.elapsed - static_cast<double>(state.delay);
  const double duration = static_cast<double>(state.duration);
  // With a duration of 1 s, 0.9999995 s already counts as complete. The test for 0 also keeps the
  // division below from dividing by zero.
  const bool complete = duration <= 0.0 || moving + kTimeEpsilon >= duration;
  // The last update skips the curve and uses exactly 1, for which Interpolate returns the end
  // value itself, free of rounding.
  const float eased =
      complete ? 1.0f : Evaluate(state.easing, static_cast<float>(std::clamp(moving / duration, 0.0, 1.0)));
  // The value is written before onUpdate runs, so that callback sees the new one.
  if (state.track.apply && !Run(state, "the value of a tween", [&] { state.track.apply(eased); })) return;
  if (state.onUpdate) {
    // A copy: the callback may set a new one on its own tween.
    const std::function<void()> onUpdate = state.onUpdate;
    if (!Run(state, "the update of a tween", onUpdate)) return;
  }
  if (!complete) return;
  // Set before the callback, so that IsRunning is already false inside it and a new tween can be
  // started from there.
  state.finished = true;
  if (state.onComplete) {
    // Moved out, so the callback and what it captured are released when this block ends.
    const std::function<void()> onComplete = std::move(state.onComplete);
    Run(state, "the completion of a tween", onComplete);
  }
}

// No completion callbacks run. Called during a step, it only marks the tweens; the rest of the
// walk skips them and Step erases them at its end.
void TweenScheduler::KillAll() {
  for (const auto& state : active_) state->finished = true;
  DropFinished();
}

void TweenScheduler::DropFinished() {
  if (stepping_) return;
  // remove_if keeps the order of those that stay, so tweens go on updating in the order they were
  // made. Where two write the same value, the later one wins.
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [](const auto& state) { return state->finished || !state->LinksAlive(); }),
                active_.end());
}

// Counts instead of taking the list's size, which can include ended tweens not yet erased.
std::size_t TweenScheduler::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(
      active_.begin(), active_.end(), [](const auto& state) { return !state->finished && state->LinksAlive(); }));
}

}  // namespace Engine
