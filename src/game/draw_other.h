#pragma once

#include "engine/random.h"

// A random index in [0, count) other than `previous` (any index when `previous` is out of range).
// Needs a count of 2 or more when `previous` is in range.
inline int DrawIndexOtherThan(int count, int previous) {
  int draw = Engine::Random::Range(0, count);
  while (draw == previous) draw = Engine::Random::Range(0, count);
  return draw;
}
