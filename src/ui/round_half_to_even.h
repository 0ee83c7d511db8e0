#pragma once

#include <cmath>

namespace Vantor::UI {

// The nearest whole number, halves going to the even neighbour (2.5 shows 2, 3.5 shows 4), as
// the coin count-up has always shown them. A double, so that any int amount scaled stays exact.
inline long long RoundHalfToEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  const auto below = static_cast<long long>(floor);
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return below % 2 == 0 ? below : below + 1;
}

}  // namespace Vantor::UI
