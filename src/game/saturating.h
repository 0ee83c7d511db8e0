#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Game counters stop at the ends of the 32-bit range instead of wrapping round.
inline int ClampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<std::int64_t>(a) + b); }
inline int SaturatingSubtract(int a, int b) { return ClampToInt(static_cast<std::int64_t>(a) - b); }
