#pragma once

#include <cstdint>
#include <vector>

// The wall times of a run's frames, as counts in buckets 0.5 % wide from 0.05 µs to 100 s: a fixed
// amount of memory however long the run goes on, and percentiles within a quarter of a percent.
class FrameTimes {
 public:
  FrameTimes();

  void Add(double micros);
  std::uint64_t Count() const { return count_; }
  // The time below which this fraction of the frames fall (0 when there are none).
  double Percentile(double fraction) const;
  // The longest frame exactly, the one a player feels most (0 when there are none).
  double Longest() const { return longest_; }

 private:
  std::vector<std::uint32_t> buckets_;
  std::uint64_t count_ = 0;
  double longest_ = 0.0;
};
