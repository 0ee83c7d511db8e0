#include "app/screen_finger.h"

ScreenPoint LowerMiddle(const Engine::UI::UIRaycaster* ui) {
  const Engine::UI::CanvasScale canvas = ui != nullptr ? ui->Canvas() : Engine::UI::ScaleFor(0.0f, 0.0f);
  return {canvas.width * canvas.scale * 0.5f, canvas.screenHeight * 0.7f};
}

void QueueFinger(Engine::Scene& scene, Engine::UI::UIRaycaster* ui, bool down, ScreenPoint at) {
  if (ui == nullptr) {
    down ? scene.GetInput().QueueFingerDown(0, at.x, at.y) : scene.GetInput().QueueFingerUp(0, at.x, at.y);
  } else if (down) {
    ui->QueueFingerDown(0, at.x, at.y);
  } else {
    ui->QueueFingerUp(0, at.x, at.y);
  }
}
