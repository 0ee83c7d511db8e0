/*
 * Checks that RoundHalfToEven sends exact halves to the even neighbour, for negative values as
 * well, and stays exact for doubles near the int maximum.
 */
#include "ui/round_half_to_even.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbourAndTheRestToTheNearest) {
  const std::pair<float, long long> cases[] = {{0.0f, 0},   {0.5f, 0},   {1.5f, 2},     {2.5f, 2},  {3.5f, 4},
                                               {2.49f, 2},  {2.51f, 3},  {499.6f, 500}, {-0.5f, 0}, {-1.5f, -2},
                                               {-2.5f, -2}, {-2.6f, -3}, {500.0f, 500}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(Vantor::UI::RoundHalfToEven(value), expected) << value;
}

// Upgraded coins are rounded from a double, which a float would not hold to the coin.
TEST(RoundHalfToEven, AmountsAsLargeAsAnIntStayExact) {
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold; as floats the first three
  // amounts would all become 2147483648.
  const std::pair<double, long long> cases[] = {
      {2147483646.5, 2147483646}, {2147483645.5, 2147483646}, {2147483647.0, 2147483647}, {16777217.4, 16777217}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(Vantor::UI::RoundHalfToEven(value), expected) << value;
}

}  // namespace
