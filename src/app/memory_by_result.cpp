/*
 * Keeps memory peaks in two windows, the first hundred merged into one maximum as they come and
 * the last hundred in a ring searched on asking, and reads and restarts the process's peak through
 * /proc.
 */
#include "app/memory_by_result.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

void MemoryByResult::Note(long peakKb) {
  if (noted_ < kWindow) firstPeak_ = std::max(firstPeak_, peakKb);
  last_[noted_ % kWindow] = peakKb;
  ++noted_;
}

std::optional<long> MemoryByResult::FirstHundredPeakKb() const {
  if (noted_ == 0) return std::nullopt;
  return firstPeak_;
}

std::optional<long> MemoryByResult::LastHundredPeakKb() const {
  if (noted_ == 0) return std::nullopt;
  // Until the ring is full only the noted slots are searched: after 3 notes the first 3, after 250
  // all 100.
  const auto held = static_cast<std::ptrdiff_t>(std::min(noted_, kWindow));
  return *std::max_element(last_.begin(), last_.begin() + held);
}

std::optional<long> ReadPeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream words(line.substr(6));
    long kb = 0;
    if (words >> kb) return kb;
  }
  return std::nullopt;
}

void RestartPeakResident() {
  // "5" resets the peak resident size to the present one.
  std::ofstream("/proc/self/clear_refs") << "5";
}
