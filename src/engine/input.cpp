#include "engine/input.h"

#include <algorithm>
#include <utility>

#include "engine/time.h"

namespace Engine {

void Input::QueueFingerDown(int index, float screenX, float screenY, bool overGui) {
  queue_.push_back({kAtOnce, Queued{true, false, Finger{index, 0.0f, screenX, screenY, overGui}}});
}

void Input::QueueFingerDownOnScreen(int index, float screenX, float screenY, double at) {
  queue_.push_back({at, Queued{true, true, Finger{index, 0.0f, screenX, screenY, false}}});
}

void Input::QueueFingerUp(int index, float screenX, float screenY, double at) {
  queue_.push_back({at, Queued{false, false, Finger{index, 0.0f, screenX, screenY, false}}});
}

void Input::QueueKeyDown(KeyCode key, double at) { queue_.push_back({at, QueuedKey{true, key}}); }

void Input::QueueKeyUp(KeyCode key, double at) { queue_.push_back({at, QueuedKey{false, key}}); }

void Input::QueueWentToBackground(double at) { queue_.push_back({at, QueuedBackground{}}); }

bool Input::IsFingerDown(int index) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& held) { return held.index == index; });
}

void Input::Raise(Queued event, double now) {
  auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.index == event.finger.index; });
  if (event.down) {
    // A second down of a finger already down is noise from the device.
    if (held != held_.end()) return;
    // The primary pointer is the mouse, or the first finger to touch an empty screen.
    if (held_.empty()) pointerDown_ = true;
    // The handler may set startedOverGui through the reference, so this comes before the flag is
    // copied into held_ for the release.
    if (event.hitTested) OnPressHitTest.Raise(event.finger);
    held_.push_back({event.finger.index, now, event.finger.startedOverGui});
    OnFingerDown.Raise(event.finger);
  } else {
    if (held == held_.end()) return;
    // Both values come from the press: down at 2.0 s and up at 2.5 s gives an age of 0.5. They are
    // read before the erase invalidates the iterator.
    event.finger.age = static_cast<float>(now - held->downTime);
    event.finger.startedOverGui = held->overGui;
    held_.erase(held);
    OnFingerUp.Raise(event.finger);
  }
}

void Input::Dispatch(double dueBefore) {
  keysDown_.clear();
  wentToBackground_ = false;
  pointerDown_ = false;
  std::deque<Pending> pending = std::move(queue_);
  queue_.clear();
  const double now = Time::UnscaledTime();
  while (!pending.empty() && pending.front().at < dueBefore) {
    const Pending event = std::move(pending.front());
    pending.pop_front();
    if (const auto* key = std::get_if<QueuedKey>(&event.what)) {
      if (key->down) {
        keysDown_.insert(key->key);
        OnKeyDown.Raise(key->key);
      } else {
        OnKeyUp.Raise(key->key);
      }
    } else if (const auto* finger = std::get_if<Queued>(&event.what)) {
      Raise(*finger, now);
    } else {
      wentToBackground_ = true;
    }
    // What a handler queued (a key's press on a control) comes next, before the rest.
    pending.insert(pending.begin(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
  }
  // What is not due yet waits for a later frame.
  queue_ = std::move(pending);
}

}  // namespace Engine
