#pragma once

#include "app/touch_script.h"
#include "engine/front_end.h"
#include "engine/ui/ui_raycaster.h"

// Where a finger lands when no point is named: the middle of the lower half of the screen, clear
// of the HUD's controls (on the menu, the start control). Without an interface, of the reference
// screen.
ScreenPoint LowerMiddle(const Engine::UI::UIRaycaster* ui);

// Finger 0 of a touch script or the autoplayer goes down or up at a point of the screen, as the
// front end routes any finger, `afterLastFrame` seconds after the front end's last frame.
void QueueFinger(Engine::FrontEnd& host, bool down, ScreenPoint at, double afterLastFrame = 0.0);
