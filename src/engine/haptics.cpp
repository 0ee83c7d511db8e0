/*
 * Keeps haptic requests in one list, in call order, and writes a debug line for each; the counts
 * are read back from that list.
 */
#include "engine/haptics.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log.h"

namespace Engine {

const char* HapticTypeName(HapticType type) {
  switch (type) {
    case HapticType::LightImpact:
      return "LightImpact";
    case HapticType::MediumImpact:
      return "MediumImpact";
    case HapticType::HeavyImpact:
      return "HeavyImpact";
    case HapticType::Success:
      return "Success";
    case HapticType::Failure:
      return "Failure";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

void RecordingHaptics::Pulse(HapticType type) {
  events_.push_back({true, type, 0});
  Log::Debug(fmt::format("Haptic pulse {}", HapticTypeName(type)));
}

void RecordingHaptics::Vibrate(int milliseconds) {
  // The type is filler here: PulseCount(LightImpact) skips this entry because isPulse is false.
  events_.push_back({false, HapticType::LightImpact, milliseconds});
  Log::Debug(fmt::format("Vibration of {} ms", milliseconds));
}

int RecordingHaptics::PulseCount(HapticType type) const {
  return static_cast<int>(
      std::count_if(events_.begin(), events_.end(), [&](const HapticEvent& e) { return e.isPulse && e.type == type; }));
}

}  // namespace Engine
