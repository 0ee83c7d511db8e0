#pragma once

#include <map>
#include <string>

#include "engine/haptics.h"

// Haptics for a machine without a motor, as the run report needs them: pulses counted by type
// (vibrations as "Vibrate") and logged at debug level. It keeps counts, not every event, so that a
// long run holds no more than a short one.
class HapticCounter : public Engine::Haptics {
 public:
  void Pulse(Engine::HapticType type) override;
  void Vibrate(int milliseconds) override;
  const std::map<std::string, int>& Counts() const { return counts_; }

 private:
  std::map<std::string, int> counts_;
};
