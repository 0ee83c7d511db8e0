#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// The value below which `fraction` of the values fall: 0.5 the median, 1 the largest.
inline double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// The median, 99th percentile and largest of the times, in microseconds, as counters named
// "<prefix>median_us", "<prefix>p99_us" and "<prefix>max_us".
inline void AddFigures(benchmark::State& state, const std::string& prefix, const std::vector<double>& micros) {
  state.counters[prefix + "median_us"] = Percentile(micros, 0.5);
  state.counters[prefix + "p99_us"] = Percentile(micros, 0.99);
  state.counters[prefix + "max_us"] = Percentile(micros, 1.0);
}
