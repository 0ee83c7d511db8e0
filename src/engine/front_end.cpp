/*
 * Passes a host's input, screen size and elapsed time on to the scene, and draws when the scene
 * reaches its Render phase. Live and replayed events take the same path: each is given to the
 * recorder, if there is one, and then queued in the scene's input. Frame then closes the recorded
 * frame and lets the scene advance.
 */
#include "engine/front_end.h"

#include <algorithm>
#include <utility>

namespace Engine {

// The interface and the camera are looked up only here, so they must be in the scene already;
// SetScreen skips whichever is absent.
FrontEnd::FrontEnd(Scene& scene, Draw draw)
    : scene_(scene),
      draw_(std::move(draw)),
      interface_(scene.FindComponent<UI::UIRaycaster>()),
      camera_(scene.FindComponent<Camera>()) {
  // The size is read when the phase runs, so the drawing uses the latest SetScreen.
  scene_.AttachPhase(FramePhase::Render, [this] {
    if (draw_ && !drawingHeld_) draw_(screen_.pixelWidth, screen_.pixelHeight);
  });
}

void FrontEnd::FingerDown(int index, float x, float y) {
  if (recorder_) recorder_->Event({.kind = ReplayEvent::Kind::FingerDown, .finger = index, .x = x, .y = y});
  scene_.GetInput().QueueFingerDownOnScreen(index, x, y);
}

void FrontEnd::FingerUp(int index, float x, float y) {
  if (recorder_) recorder_->Event({.kind = ReplayEvent::Kind::FingerUp, .finger = index, .x = x, .y = y});
  scene_.GetInput().QueueFingerUp(index, x, y);
}

void FrontEnd::WentToBackground() {
  if (recorder_) recorder_->Event({.kind = ReplayEvent::Kind::Background});
  scene_.GetInput().QueueWentToBackground();
}

void FrontEnd::KeyDown(KeyCode key) {
  if (recorder_) recorder_->Event({.kind = ReplayEvent::Kind::KeyDown, .key = key});
  scene_.GetInput().QueueKeyDown(key);
}

void FrontEnd::KeyUp(KeyCode key) {
  if (recorder_) recorder_->Event({.kind = ReplayEvent::Kind::KeyUp, .key = key});
  scene_.GetInput().QueueKeyUp(key);
}

// Going through the public methods means a recorder that is set keeps replayed events as well.
// Only the events are played: the caller still has to call Frame with the time.
void FrontEnd::PlayEvents(const ReplayFrame& frame) {
  for (const ReplayEvent& event : frame.events) {
    switch (event.kind) {
      case ReplayEvent::Kind::FingerDown:
        FingerDown(event.finger, event.x, event.y);
        break;
      case ReplayEvent::Kind::FingerUp:
        FingerUp(event.finger, event.x, event.y);
        break;
      case ReplayEvent::Kind::KeyDown:
        KeyDown(event.key);
        break;
      case ReplayEvent::Kind::KeyUp:
        KeyUp(event.key);
        break;
      case ReplayEvent::Kind::Background:
        WentToBackground();
        break;
      case ReplayEvent::Kind::Screen:
        // A Screen event carries the width and height in x and y, as SetScreen stores them.
        SetScreen({event.x, event.y, event.pixelWidth, event.pixelHeight});
        break;
    }
  }
}

void FrontEnd::SetScreen(const Screen& screen) {
  // Compared before screen_ is overwritten, so a host that sets the same screen every frame
  // records it only when it changes.
  if (recorder_ && !(screen.width == screen_.width && screen.height == screen_.height &&
                     screen.pixelWidth == screen_.pixelWidth && screen.pixelHeight == screen_.pixelHeight)) {
    recorder_->Event({.kind = ReplayEvent::Kind::Screen,
                      .x = screen.width,
                      .y = screen.height,
                      .pixelWidth = screen.pixelWidth,
                      .pixelHeight = screen.pixelHeight});
  }
  screen_ = screen;
  if (UI::UIRaycaster* ui = interface_.Get()) ui->SetScreenSize(screen.width, screen.height);
  // The camera sees through the drawing's shape; the camera fit reads it.
  if (Camera* camera = camera_.Get()) {
    // 1280 x 720 pixels give about 1.78. A height of 0 counts as 1, which avoids a division by
    // zero.
    camera->aspect = static_cast<float>(screen.pixelWidth) / static_cast<float>(std::max(1, screen.pixelHeight));
  }
}

int FrontEnd::Frame(float seconds, const std::function<void()>& afterEachFixedFrame) {
  // The time is recorded before the scene runs, so it follows the events that were queued for this
  // frame.
  if (recorder_) recorder_->EndFrame(seconds);
  return scene_.Advance(seconds, afterEachFixedFrame);
}

}  // namespace Engine
