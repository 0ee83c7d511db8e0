/*
 * Gathers input between frames and hands it to the scene with exact times. Each event call goes
 * through Hand, which stamps the event and appends it to handed_; Frame then has QueueHanded move
 * that list onto the scene's input before the scene advances. SetScreen takes effect at once, and
 * the Render callback reads the stored size when it draws. An attached recorder sees the same
 * events and screen changes, in the order they are applied.
 */
#include "engine/front_end.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/time.h"

namespace Engine {

FrontEnd::FrontEnd(Scene& scene, Draw draw)
    : scene_(scene),
      draw_(std::move(draw)),
      interface_(scene.FindComponent<UI::UIRaycaster>()),
      camera_(scene.FindComponent<Camera>()) {
  scene_.AttachPhase(FramePhase::Render, [this] {
    if (draw_ && !drawingHeld_) draw_(screen_.pixelWidth, screen_.pixelHeight);
  });
}

void FrontEnd::Hand(ReplayEvent event, double afterLastFrame) {
  // The finite test comes first because clamp would let a NaN through to llround. The one-second
  // ceiling keeps the count within 32 bits: 0.0125 s becomes 12500, and 5 s becomes 1000000.
  const double seconds = std::isfinite(afterLastFrame) ? std::clamp(afterLastFrame, 0.0, 1.0) : 0.0;
  event.micros = static_cast<std::uint32_t>(std::llround(seconds * 1e6));
  handed_.push_back(event);
}

void FrontEnd::FingerDown(int index, float x, float y, double afterLastFrame) {
  Hand({.kind = ReplayEvent::Kind::FingerDown, .finger = index, .x = x, .y = y}, afterLastFrame);
}

void FrontEnd::FingerUp(int index, float x, float y, double afterLastFrame) {
  Hand({.kind = ReplayEvent::Kind::FingerUp, .finger = index, .x = x, .y = y}, afterLastFrame);
}

void FrontEnd::WentToBackground(double afterLastFrame) {
  Hand({.kind = ReplayEvent::Kind::Background}, afterLastFrame);
}

void FrontEnd::KeyDown(KeyCode key, double afterLastFrame) {
  Hand({.kind = ReplayEvent::Kind::KeyDown, .key = key}, afterLastFrame);
}

void FrontEnd::KeyUp(KeyCode key, double afterLastFrame) {
  Hand({.kind = ReplayEvent::Kind::KeyUp, .key = key}, afterLastFrame);
}

void FrontEnd::PlayEvents(const ReplayFrame& frame) {
  for (const ReplayEvent& event : frame.events) {
    // A screen change is applied here, not queued, so the new size is in place before the frame
    // runs. Other events skip Hand because their micros are already set.
    if (event.kind == ReplayEvent::Kind::Screen) {
      SetScreen({event.x, event.y, event.pixelWidth, event.pixelHeight});
    } else {
      handed_.push_back(event);
    }
  }
}

void FrontEnd::SetScreen(const Screen& screen) {
  // Compared before screen_ is overwritten, so calling this every frame records only real changes.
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
    // The floor of 1 avoids dividing by zero when the height is 0. A 720 x 1280 drawing gives
    // 0.5625.
    camera->aspect = static_cast<float>(screen.pixelWidth) / static_cast<float>(std::max(1, screen.pixelHeight));
  }
}

void FrontEnd::QueueHanded(float seconds) {
  // The frame's events took place within its time, as the scene counts it (a long frame is cut
  // short there), on the scene's clock from where the last frame left it.
  const double frameSeconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, Time::kMaximumDeltaTime) : 0.0;
  const auto longest = static_cast<std::uint32_t>(std::llround(frameSeconds * 1e6));
  const double begun = scene_.AdvancedSeconds();
  Input& input = scene_.GetInput();
  for (ReplayEvent& event : handed_) {
    // In a 0.01 s frame, an event at 12000 is pulled back to 10000. This precedes recording, so
    // the recorder gets the time the game gets.
    event.micros = std::min(event.micros, longest);
    if (recorder_) recorder_->Event(event);
    const double at = begun + event.micros * 1e-6;
    switch (event.kind) {
      case ReplayEvent::Kind::FingerDown:
        input.QueueFingerDownOnScreen(event.finger, event.x, event.y, at);
        break;
      case ReplayEvent::Kind::FingerUp:
        input.QueueFingerUp(event.finger, event.x, event.y, at);
        break;
      case ReplayEvent::Kind::KeyDown:
        input.QueueKeyDown(event.key, at);
        break;
      case ReplayEvent::Kind::KeyUp:
        input.QueueKeyUp(event.key, at);
        break;
      case ReplayEvent::Kind::Background:
        input.QueueWentToBackground(at);
        break;
      case ReplayEvent::Kind::Screen:
        break;
    }
  }
  handed_.clear();
}

int FrontEnd::Frame(float seconds, const std::function<void()>& afterEachFixedFrame) {
  // Queued before EndFrame so the events belong to this frame's record, and before Advance so they
  // are there for its fixed frames.
  QueueHanded(seconds);
  if (recorder_) recorder_->EndFrame(seconds);
  return scene_.Advance(seconds, afterEachFixedFrame);
}

}  // namespace Engine
