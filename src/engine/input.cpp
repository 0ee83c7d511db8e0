#include "engine/input.h"

#include <algorithm>
#include <utility>

#include "engine/time.h"

namespace Engine {

void Input::QueueFingerDown(int index, float screenX, float screenY, bool overGui) {
  queue_.push_back({true, false, Finger{index, 0.0f, screenX, screenY, overGui}});
}

void Input::QueueFingerDownOnScreen(int index, float screenX, float screenY) {
  queue_.push_back({true, true, Finger{index, 0.0f, screenX, screenY, false}});
}

void Input::QueueFingerUp(int index, float screenX, float screenY) {
  queue_.push_back({false, false, Finger{index, 0.0f, screenX, screenY, false}});
}

void Input::QueueKeyDown(KeyCode key) { queuedKeys_.push_back(key); }

bool Input::IsFingerDown(int index) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& held) { return held.index == index; });
}

void Input::Dispatch() {
  keysDown_ = std::set<KeyCode>(queuedKeys_.begin(), queuedKeys_.end());
  queuedKeys_.clear();
  wentToBackground_ = std::exchange(queuedBackground_, false);
  pointerDown_ = false;
  const std::vector<Queued> events = std::move(queue_);
  queue_.clear();
  const double now = Time::UnscaledTime();
  for (Queued event : events) {
    auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.index == event.finger.index; });
    if (event.down) {
      // A second down of a finger already down is noise from the device.
      if (held != held_.end()) continue;
      // The primary pointer is the mouse, or the first finger to touch an empty screen.
      if (held_.empty()) pointerDown_ = true;
      if (event.hitTested) OnPressHitTest.Raise(event.finger);
      held_.push_back({event.finger.index, now, event.finger.startedOverGui});
      OnFingerDown.Raise(event.finger);
    } else {
      if (held == held_.end()) continue;
      event.finger.age = static_cast<float>(now - held->downTime);
      event.finger.startedOverGui = held->overGui;
      held_.erase(held);
      OnFingerUp.Raise(event.finger);
    }
  }
}

}  // namespace Engine
