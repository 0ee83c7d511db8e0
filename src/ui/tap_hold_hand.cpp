#include "ui/tap_hold_hand.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"

namespace Vantor::UI {
namespace {

// One round: press, hold, let go, rest.
constexpr float kPress = 0.25f;
constexpr float kHold = 1.2f;
constexpr float kRelease = 0.25f;
constexpr float kRest = 0.4f;
constexpr float kRound = kPress + kHold + kRelease + kRest;
constexpr float kPressedScale = 0.86f;
constexpr float kPressedDrop = 14.0f;  // canvas units the hand sinks as it presses

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void TapHoldHand::Update() {
  seconds_ = std::fmod(seconds_ + Engine::Time::UnscaledDeltaTime(), kRound);
  // How far down the finger is: 0 up, 1 pressed.
  float down = 0.0f;
  float held = -1.0f;  // how far through the hold, or negative outside it
  if (seconds_ < kPress) {
    down = Smooth(seconds_ / kPress);
  } else if (seconds_ < kPress + kHold) {
    down = 1.0f;
    held = (seconds_ - kPress) / kHold;
  } else if (seconds_ < kPress + kHold + kRelease) {
    down = 1.0f - Smooth((seconds_ - kPress - kHold) / kRelease);
  }
  if (values_.hand) {
    const float scale = 1.0f + (kPressedScale - 1.0f) * down;
    values_.hand->SetLocalScale({scale, scale, 1.0f});
    values_.hand->SetLocalPosition({0.0f, -kPressedDrop * down, 0.0f});
  }
  if (values_.ring) {
    const float grown = held < 0.0f ? 0.0f : 0.5f + held;
    values_.ring->GetTransform().SetLocalScale({grown, grown, 1.0f});
    values_.ring->color.a = held < 0.0f ? 0.0f : std::clamp(1.2f - held, 0.0f, 1.0f);
  }
}

}  // namespace Vantor::UI
