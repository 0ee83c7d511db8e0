#pragma once

#include "app/touch_script.h"
#include "engine/scene.h"
#include "engine/ui/ui_raycaster.h"

// Where a finger lands when no point is named: the middle of the lower half of the screen, clear
// of the HUD's controls (on the menu, the start control). Without an interface, of the reference
// screen.
ScreenPoint LowerMiddle(const Engine::UI::UIRaycaster* ui);

// Finger 0 goes down or up at a point of the screen, through the interface when the scene has
// one, so that a press on a control goes to the control.
void QueueFinger(Engine::Scene& scene, Engine::UI::UIRaycaster* ui, bool down, ScreenPoint at);
