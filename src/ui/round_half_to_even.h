#pragma once

#include <cmath>

namespace Vantor::UI {

// The nearest whole number, halves going to the even neighbour (2.5 shows 2, 3.5 shows 4), as
// the coin count-up has always shown them.
inline long long RoundHalfToEven(float value) {
  const double floor = std::floor(static_cast<double>(value));
  const double fraction = static_cast<double>(value) - floor;
  const auto below = static_cast<long long>(floor);
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return below % 2 == 0 ? below : below + 1;
}

}  // namespace Vantor::UI
