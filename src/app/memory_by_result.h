#pragma once

#include <array>
#include <cstddef>
#include <optional>

// The peak resident set size of the process between one result and the next, kept over the
// first hundred results and the last hundred, so that a long run shows whether its memory stays
// flat. It holds a fixed amount whatever the length of the run.
class MemoryByResult {
 public:
  static constexpr std::size_t kWindow = 100;

  // The peak since the previous result (or the start), in KB.
  void Note(long peakKb);
  std::optional<long> FirstHundredPeakKb() const;
  std::optional<long> LastHundredPeakKb() const;

 private:
  std::size_t noted_ = 0;
  long firstPeak_ = 0;
  std::array<long, kWindow> last_{};  // a ring: the result n is at n % kWindow
};

// The process's peak resident set size in KB since it started or since the last restart (VmHWM of
// /proc/self/status); nothing where the system does not tell it.
std::optional<long> ReadPeakResidentKb();
// Starts the peak again from the present resident size (Linux's clear_refs). Where the system
// does not allow it the peak goes on from the start, which still bounds every later window.
void RestartPeakResident();
