#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
  std::vector<double> frameMicros;
  std::optional<float> playerStartY;
};

std::string RunReportJson(const RunReport& run);
