#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_times.h"
#include "app/memory_by_result.h"

// The one summary of a run: what the scene holds when the run ends, and what happened in it.
struct RunReport {
  int frames = 0;
  std::uint64_t seed = 0;
  std::string state;
  int destroyedBlocks = 0;
  int wins = 0;
  int losses = 0;
  std::map<std::string, int> sounds;
  std::map<std::string, int> haptics;
  FrameTimes frameMicros;
  std::optional<float> playerStartY;
  MemoryByResult memory;
  double longestWithoutResultSeconds = 0.0;
  int saveFailures = 0;  // writes the store could not save when they were made
  float fastestDescent = 0.0f;
};

std::string RunReportJson(const RunReport& run);
