#pragma once

#include <map>

#include "engine/front_end.h"
#include "engine/input.h"

namespace Engine {

// A pad's controls by where they sit on a standard pad, whatever the device calls them.
enum class PadButton { South, East, Start, Up, Down, Left, Right };
enum class PadAxis { LeftStickX, LeftStickY, LeftTrigger, RightTrigger };

// The gamepads a front end hears, turned into the keys they stand for: the south button is Enter
// (the finger, or the focused control), either trigger past half way is Space (the finger), Start
// is Escape (pause), the east button is Back, the d-pad and the left stick are the arrows. The
// front end reports each pad's buttons and axes as it learns them (as events, or by sampling each
// frame: only changes count) and a pad that went; its held keys are let go then. Each report
// carries its time, as the front end's events do (FrontEnd::KeyDown).
class Gamepads {
 public:
  void Button(FrontEnd& host, int pad, PadButton button, bool down, double afterLastFrame = 0.0);
  // Sticks from -1 (left, up) to 1 (right, down); triggers from 0 to 1.
  void Axis(FrontEnd& host, int pad, PadAxis axis, float value, double afterLastFrame = 0.0);
  void Removed(FrontEnd& host, int pad, double afterLastFrame = 0.0);

 private:
  // What each pad holds down, by the key it stands for and the control holding it.
  using Holder = int;  // a PadButton, or an axis past the buttons
  void Hold(FrontEnd& host, int pad, Holder holder, KeyCode key, bool down, double afterLastFrame);

  std::map<int, std::map<Holder, KeyCode>> held_;
};

}  // namespace Engine
