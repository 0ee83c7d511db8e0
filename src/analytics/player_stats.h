#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analytics/event_log.h"
#include "engine/key_value_store.h"

namespace Analytics {

// A player's own figures, from the publisher reports the game kept and the stored counters.
struct PlayerStats {
  struct Level {
    int starts = 0;
    int wins = 0;
    int failures = 0;
  };
  // By level number; numbers sort as numbers.
  struct ByNumber {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::map<std::string, Level, ByNumber> levels;
  std::vector<float> resultSeconds;  // the level timer at each win and failure
  // The analytics counters, when stored.
  std::optional<int> totalLevelStartCounter;
  std::optional<int> levelIncrementalNumber;
  std::optional<int> levelPreviousNumber;

  bool Empty() const { return levels.empty() && !totalLevelStartCounter; }
  Level Total() const;
  // The middle of the result times (the mean of the two middle ones for an even count).
  std::optional<float> MedianResultSeconds() const;
};

PlayerStats ComputePlayerStats(const std::vector<RecordedEvent>& events, const Engine::KeyValueStore& store);

// A short table for the terminal, ending with a line break.
std::string FormatPlayerStats(const PlayerStats& stats);

}  // namespace Analytics
