#include "engine/gamepads.h"

namespace Engine {

namespace {

constexpr int kFirstAxisHolder = 100;
// A trigger presses past half way and lets go below a third, so a trigger resting near the middle
// does not chatter; a stick the same way from its centre.
constexpr float kPressedPast = 0.5f;
constexpr float kReleasedBelow = 0.3f;

KeyCode KeyFor(PadButton button) {
  switch (button) {
    case PadButton::South:
      return KeyCode::Enter;
    case PadButton::East:
      return KeyCode::Back;
    case PadButton::Start:
      return KeyCode::Escape;
    case PadButton::Up:
      return KeyCode::Up;
    case PadButton::Down:
      return KeyCode::Down;
    case PadButton::Left:
      return KeyCode::Left;
    case PadButton::Right:
      return KeyCode::Right;
  }
  return KeyCode::Enter;
}

}  // namespace

void Gamepads::Hold(FrontEnd& host, int pad, Holder holder, KeyCode key, bool down, double afterLastFrame) {
  std::map<Holder, KeyCode>& held = held_[pad];
  const auto at = held.find(holder);
  if (down == (at != held.end())) return;
  if (down) {
    held.emplace(holder, key);
    host.KeyDown(key, afterLastFrame);
  } else {
    host.KeyUp(at->second, afterLastFrame);
    held.erase(at);
  }
}

void Gamepads::Button(FrontEnd& host, int pad, PadButton button, bool down, double afterLastFrame) {
  Hold(host, pad, static_cast<Holder>(button), KeyFor(button), down, afterLastFrame);
}

void Gamepads::Axis(FrontEnd& host, int pad, PadAxis axis, float value, double afterLastFrame) {
  const Holder holder = kFirstAxisHolder + static_cast<Holder>(axis);
  const auto& held = held_[pad];
  const auto at = held.find(holder);
  const bool wasDown = at != held.end();
  const float reach = value < 0.0f ? -value : value;
  const bool down = wasDown ? reach >= kReleasedBelow : reach > kPressedPast;
  KeyCode key = KeyCode::Space;
  if (axis == PadAxis::LeftStickX) key = value < 0.0f ? KeyCode::Left : KeyCode::Right;
  if (axis == PadAxis::LeftStickY) key = value < 0.0f ? KeyCode::Up : KeyCode::Down;
  // A stick flicked straight across lets go of one arrow and presses the other.
  if (wasDown && down && at->second != key) Hold(host, pad, holder, at->second, false, afterLastFrame);
  Hold(host, pad, holder, key, down, afterLastFrame);
}

void Gamepads::Removed(FrontEnd& host, int pad, double afterLastFrame) {
  const auto at = held_.find(pad);
  if (at == held_.end()) return;
  for (const auto& [holder, key] : at->second) host.KeyUp(key, afterLastFrame);
  held_.erase(at);
}

}  // namespace Engine
