#pragma once

#include <cstdint>

// A level of a run as its replay remembers it, for watching it again: which level, how it ended,
// and where in the run's frames its play began and its result came.
struct PlayedLevel {
  int level = 0;  // as the game showed it
  bool won = false;
  int blocks = 0;  // broken on its tower
  std::uint64_t playFrom = 0;
  std::uint64_t resultAt = 0;

  friend bool operator==(const PlayedLevel&, const PlayedLevel&) = default;
};
