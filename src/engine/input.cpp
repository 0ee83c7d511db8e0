/*
 * Turns queued touches and keys into events, one batch per Dispatch. The Queue methods append to a
 * single queue, so the order across fingers and keys is kept. Dispatch resets the per-frame
 * queries, drains the queue and hands finger entries to Raise, which maintains the list of held
 * fingers and fires the press and release events.
 */
#include "engine/input.h"

#include <algorithm>
#include <utility>

#include "engine/time.h"

namespace Engine {

void Input::QueueFingerDown(int index, float screenX, float screenY, bool overGui) {
  queue_.push_back(Queued{true, false, Finger{index, 0.0f, screenX, screenY, overGui}});
}

void Input::QueueFingerDownOnScreen(int index, float screenX, float screenY) {
  queue_.push_back(Queued{true, true, Finger{index, 0.0f, screenX, screenY, false}});
}

void Input::QueueFingerUp(int index, float screenX, float screenY) {
  queue_.push_back(Queued{false, false, Finger{index, 0.0f, screenX, screenY, false}});
}

void Input::QueueKeyDown(KeyCode key) { queue_.push_back(QueuedKey{true, key}); }

void Input::QueueKeyUp(KeyCode key) { queue_.push_back(QueuedKey{false, key}); }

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

void Input::Dispatch() {
  keysDown_.clear();
  wentToBackground_ = std::exchange(queuedBackground_, false);
  pointerDown_ = false;
  // Taking the batch out leaves queue_ to collect only what handlers add while events are raised.
  std::deque<Pending> pending = std::move(queue_);
  queue_.clear();
  const double now = Time::UnscaledTime();
  while (!pending.empty()) {
    const Pending event = std::move(pending.front());
    pending.pop_front();
    if (const auto* key = std::get_if<QueuedKey>(&event)) {
      if (key->down) {
        keysDown_.insert(key->key);
        OnKeyDown.Raise(key->key);
      } else {
        OnKeyUp.Raise(key->key);
      }
    } else {
      Raise(std::get<Queued>(event), now);
    }
    // What a handler queued (a key's press on a control) comes next, before the rest.
    pending.insert(pending.begin(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    // The entries left here are moved-from and would be inserted again on the next pass. With B
    // pending, a handler that queues X and Y makes the order X, Y, B.
    queue_.clear();
  }
}

}  // namespace Engine
