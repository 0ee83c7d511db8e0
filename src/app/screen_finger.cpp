/*
 * Finds a default touch point in screen pixels and queues finger 0's events on the front end.
 */
#include "app/screen_finger.h"

ScreenPoint LowerMiddle(const Engine::UI::UIRaycaster* ui) {
  const Engine::UI::CanvasScale canvas = ui != nullptr ? ui->Canvas() : Engine::UI::ScaleFor(0.0f, 0.0f);
  // Width times scale gives pixels; the screen height is in pixels already.
  return {canvas.width * canvas.scale * 0.5f, canvas.screenHeight * 0.7f};
}

void QueueFinger(Engine::FrontEnd& host, bool down, ScreenPoint at, double afterLastFrame) {
  if (down) {
    host.FingerDown(0, at.x, at.y, afterLastFrame);
  } else {
    host.FingerUp(0, at.x, at.y, afterLastFrame);
  }
}
