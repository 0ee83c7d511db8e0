#pragma once

#include <vector>

namespace Engine {

enum class HapticType { LightImpact, MediumImpact, HeavyImpact, Success, Failure };

struct HapticEvent {
  bool isPulse = true;
  HapticType type = HapticType::LightImpact;  // when isPulse
  int milliseconds = 0;                       // when a raw vibration
};

// The device's vibration motor: typed pulses and raw vibrations.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Pulse(HapticType type) = 0;
  virtual void Vibrate(int milliseconds) = 0;
};

// Haptics for machines without a motor: keeps what was asked and logs it at debug level.
class RecordingHaptics : public Haptics {
 public:
  void Pulse(HapticType type) override;
  void Vibrate(int milliseconds) override;
  const std::vector<HapticEvent>& Events() const { return events_; }
  int PulseCount(HapticType type) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<HapticEvent> events_;
};

const char* HapticTypeName(HapticType type);

}  // namespace Engine
