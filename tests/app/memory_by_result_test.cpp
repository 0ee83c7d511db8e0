#include "app/memory_by_result.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Peaks of `count` results that all stand at `base` but for the results named in `spikes`.
std::vector<long> Peaks(int count, long base, std::vector<std::pair<int, long>> spikes = {}) {
  std::vector<long> peaks(static_cast<std::size_t>(count), base);
  for (const auto& [result, peak] : spikes) peaks[static_cast<std::size_t>(result)] = peak;
  return peaks;
}

struct WindowCase {
  const char* name;
  std::vector<long> peaks;
  long first;
  long last;
};

TEST(MemoryByResult, TheFirstAndTheLastHundredResultsEachKeepTheirOwnPeak) {
  const WindowCase cases[] = {
      {"one result is both windows", {5000}, 5000, 5000},
      {"fewer than a hundred share every result", Peaks(40, 100, {{3, 900}}), 900, 900},
      {"a hundred exactly", Peaks(100, 100, {{99, 700}}), 700, 700},
      {"a spike in the first hundred only", Peaks(250, 100, {{99, 800}}), 800, 100},
      {"a spike between the windows is in neither", Peaks(250, 100, {{120, 900}}), 100, 100},
      {"a spike at the first result of the last hundred", Peaks(250, 100, {{150, 600}}), 100, 600},
      {"a spike just before the last hundred", Peaks(250, 100, {{149, 600}}), 100, 100},
      {"the last result", Peaks(1000, 100, {{999, 300}}), 100, 300},
  };
  for (const WindowCase& test : cases) {
    SCOPED_TRACE(test.name);
    MemoryByResult memory;
    for (long peak : test.peaks) memory.Note(peak);
    EXPECT_EQ(memory.FirstHundredPeakKb(), test.first);
    EXPECT_EQ(memory.LastHundredPeakKb(), test.last);
  }
}

TEST(MemoryByResult, NoResultsNoFigures) {
  const MemoryByResult memory;
  EXPECT_FALSE(memory.FirstHundredPeakKb());
  EXPECT_FALSE(memory.LastHundredPeakKb());
}

// This process's own peak: it grows with a block of memory written through, and a restart brings
// it back near the present size once the block is gone. The block is mapped by hand so that no
// allocator (nor a sanitizer's quarantine) keeps it.
TEST(PeakResident, GrowsWithMemoryInUseAndStartsAgainAfterARestart) {
  const std::optional<long> before = ReadPeakResidentKb();
  ASSERT_TRUE(before) << "no VmHWM in /proc/self/status";
  constexpr long kBlockKb = 64 * 1024;
  constexpr std::size_t kBlockBytes = static_cast<std::size_t>(kBlockKb) * 1024;
  void* block = mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(block, MAP_FAILED);
  std::memset(block, 1, kBlockBytes);
  EXPECT_GE(*ReadPeakResidentKb(), *before + kBlockKb * 9 / 10);
  munmap(block, kBlockBytes);
  RestartPeakResident();
  EXPECT_LT(*ReadPeakResidentKb(), *before + kBlockKb / 2);
}

}  // namespace
