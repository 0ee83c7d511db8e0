/*
 * Tallies pulses and vibrations by name in one map.
 */
#include "app/haptic_counter.h"

#include <fmt/format.h>

#include "engine/log.h"

void HapticCounter::Pulse(Engine::HapticType type) {
  // A type's first pulse creates its entry at 0.
  counts_[Engine::HapticTypeName(type)] += 1;
  Engine::Log::Debug(fmt::format("Haptic pulse {}", Engine::HapticTypeName(type)));
}

void HapticCounter::Vibrate(int milliseconds) {
  counts_["Vibrate"] += 1;
  Engine::Log::Debug(fmt::format("Vibration of {} ms", milliseconds));
}
