#pragma once

#include <deque>
#include <limits>
#include <set>
#include <variant>
#include <vector>

#include "engine/event.h"

namespace Engine {

// One finger on the screen (or the mouse's left button, or a key standing for a finger).
struct Finger {
  int index = 0;
  float age = 0.0f;  // seconds since this finger touched the screen
  float screenX = 0.0f;
  float screenY = 0.0f;
  bool startedOverGui = false;  // it went down on an interactive control (its up says the same)
};

// Keys as the game hears them; a gamepad's buttons come in as the keys they stand for
// (Engine::Gamepads). Back closes what is open and never opens anything.
enum class KeyCode { Space, Enter, Escape, Back, Up, Down, Left, Right, W, E };

// The finger that the keys and pads press with, past the mouse's 0 and every touch's.
inline constexpr int kKeyFinger = 1000;

// Touches and keys: the front end queues what happened, the Input phase of the frame raises it.
// An event may carry the time it happened, on the clock of the scene's fixed frames
// (Scene::AdvancedSeconds): it waits in the queue for the fixed frame that holds its time, and
// what came after it waits behind it.
class Input {
 public:
  // An event with no time of its own: the next frame raises it.
  static constexpr double kAtOnce = -std::numeric_limits<double>::infinity();

  // Raised for each press at a point of the screen just before its OnFingerDown, in the order the
  // presses and releases came: the interface's hit test marks the finger startedOverGui when the
  // press lands on a control. A release queued before a press has ended its own press by then.
  Event<Finger&> OnPressHitTest;
  Event<const Finger&> OnFingerDown;
  Event<const Finger&> OnFingerUp;
  // Raised in the order keys, presses and releases came (a held key's repeats come down again).
  // A press or key queued while they are raised is raised next, in the same frame.
  Event<KeyCode> OnKeyDown;
  Event<KeyCode> OnKeyUp;

  // A press with no point on the screen (a key), or one marked as over the interface by whoever
  // queues it: it is not hit-tested.
  void QueueFingerDown(int index, float screenX = 0.0f, float screenY = 0.0f, bool overGui = false);
  // A press at a point of the screen, hit-tested as the frame raises it (OnPressHitTest).
  void QueueFingerDownOnScreen(int index, float screenX, float screenY, double at = kAtOnce);
  void QueueFingerUp(int index, float screenX = 0.0f, float screenY = 0.0f, double at = kAtOnce);
  void QueueKeyDown(KeyCode key, double at = kAtOnce);
  void QueueKeyUp(KeyCode key, double at = kAtOnce);
  // The application went to the background (a hidden page, a minimised window): the query of the
  // frame that raises it, as keys are.
  void QueueWentToBackground(double at = kAtOnce);

  // This frame's queries.
  bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) != 0; }
  // The primary pointer went down this frame: the mouse, or a finger touching a screen no other
  // finger was on.
  bool GetPointerDown() const { return pointerDown_; }
  bool IsFingerDown(int index) const;
  int FingersDown() const { return static_cast<int>(held_.size()); }
  bool WentToBackground() const { return wentToBackground_; }

  // Engine use: raises the queued events, in order, at the start of a frame: those timed before
  // `dueBefore`, up to the first that is not.
  void Dispatch(double dueBefore = std::numeric_limits<double>::infinity());

 private:
  struct Queued {
    bool down;
    bool hitTested;
    Finger finger;
  };
  struct QueuedKey {
    bool down;
    KeyCode key;
  };
  struct QueuedBackground {};
  struct Pending {
    double at;
    std::variant<Queued, QueuedKey, QueuedBackground> what;
  };
  struct Held {
    int index;
    double downTime;
    bool overGui;
  };

  void Raise(Queued event, double now);

  std::deque<Pending> queue_;
  std::vector<Held> held_;
  std::set<KeyCode> keysDown_;
  bool pointerDown_ = false;
  bool wentToBackground_ = false;
};

}  // namespace Engine
