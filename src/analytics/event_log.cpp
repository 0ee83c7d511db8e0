/*
 * Stamps each event with the UTC time of its appending and keeps it in memory.
 */
#include "analytics/event_log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>

namespace Analytics {

std::string CurrentUtcTime() {
  const auto now = std::chrono::system_clock::now();
  // Flooring leaves 0 to 999 ms, padded to three digits: 7 ms prints as .007Z.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now - seconds).count();
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", seconds, milliseconds);
}

void MemoryEventLog::Append(const std::string& sdk, const std::string& name, const Engine::Json& parameters) {
  events_.push_back({CurrentUtcTime(), sdk, name, parameters});
}

}  // namespace Analytics
