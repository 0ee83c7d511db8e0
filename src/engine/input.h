#pragma once

#include <set>
#include <vector>

#include "engine/event.h"

namespace Engine {

// One finger on the screen (or the mouse's left button, or the Space key, on the desktop).
struct Finger {
  int index = 0;
  float age = 0.0f;  // seconds since this finger touched the screen
  float screenX = 0.0f;
  float screenY = 0.0f;
  bool startedOverGui = false;  // it went down on an interactive control (its up says the same)
};

enum class KeyCode { Space, Escape, W, E, F11 };

// Touches and keys: the front end queues what happened, the Input phase of the frame raises it.
class Input {
 public:
  Event<const Finger&> OnFingerDown;
  Event<const Finger&> OnFingerUp;

  void QueueFingerDown(int index, float screenX = 0.0f, float screenY = 0.0f, bool overGui = false);
  void QueueFingerUp(int index, float screenX = 0.0f, float screenY = 0.0f);
  void QueueKeyDown(KeyCode key);

  // This frame's queries.
  bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) != 0; }
  // The primary pointer went down this frame: the mouse, or a finger touching a screen no other
  // finger was on.
  bool GetPointerDown() const { return pointerDown_; }
  bool IsFingerDown(int index) const;

  // Engine use: raises the queued events, in order, at the start of a frame.
  void Dispatch();

 private:
  struct Queued {
    bool down;
    Finger finger;
  };
  struct Held {
    int index;
    double downTime;
    bool overGui;
  };

  std::vector<Queued> queue_;
  std::vector<KeyCode> queuedKeys_;
  std::vector<Held> held_;
  std::set<KeyCode> keysDown_;
  bool pointerDown_ = false;
};

}  // namespace Engine
