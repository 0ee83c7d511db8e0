#pragma once

#include "app/touch_script.h"
#include "engine/front_end.h"
#include "engine/ui/ui_raycaster.h"

// A built-in player. It looks at what a player sees (the character's colour, the colour of the
// blocks under it, the charge, the buttons on screen) and acts only through finger events on the
// interface, as a person would: it presses the start and claim buttons once they have appeared,
// and plays with taps and holds away from the controls.
class Autoplayer {
 public:
  // Decides for the coming frame and queues its finger events.
  void BeforeFrame(Engine::FrontEnd& host);

 private:
  void Play(Engine::FrontEnd& host);
  bool PressButtons(Engine::FrontEnd& host, Engine::UI::UIRaycaster& ui);

  bool holding_ = false;
  double pressedAt_ = 0.0;
  // A button pressed this frame is let go on the next, where it was pressed.
  bool releasing_ = false;
  ScreenPoint pressed_;
};
