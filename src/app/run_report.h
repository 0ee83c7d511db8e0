#pragma once

#include <cstdint>
#include <string>

// The one summary of a run: what the scene holds when the run ends.
struct RunReport {
  int frames = 0;
  std::uint64_t seed = 0;
};

std::string RunReportJson(const RunReport& run);
