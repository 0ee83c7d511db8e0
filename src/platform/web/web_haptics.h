#pragma once

#include "engine/haptics.h"

namespace Web {

// The phone's vibration through the browser's navigator.vibrate, where it has one (Android's
// browsers do; others ignore it). Typed pulses become short patterns.
class WebHaptics final : public Engine::Haptics {
 public:
  void Pulse(Engine::HapticType type) override;
  void Vibrate(int milliseconds) override;
};

}  // namespace Web
