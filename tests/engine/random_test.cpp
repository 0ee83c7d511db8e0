// The seedable random source.

#include "engine/random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::Pcg32;
using Engine::Random;

// A mix of every kind of draw, so that a change to any of them shows.
std::vector<double> Draws(std::uint64_t seed) {
  // Random keeps one shared state, so seeding it here makes the result independent of draws made
  // earlier.
  Random::InitState(seed);
  std::vector<double> draws;
  for (int i = 0; i < 50; ++i) {
    // A double holds every 32-bit integer and every float exactly, so comparing the lists loses
    // nothing.
    draws.push_back(Random::NextUInt());
    draws.push_back(Random::Range(-10, 10));
    draws.push_back(Random::Range(2.0f, 5.0f));
    draws.push_back(Random::Value());
  }
  return draws;
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  const std::vector<double> first = Draws(42);
  const std::vector<double> again = Draws(42);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, Draws(43));
}

TEST(RandomTest, TheGeneratorIsTheSameAsASeparateOneWithThatSeed) {
  Random::InitState(7);
  Pcg32 separate(7);
  // Compared draw by draw, so an additional step taken by either side would put the two out of
  // line from there on.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::NextUInt(), separate.Next()) << "draw " << i;
}

TEST(RandomTest, DrawsAreNotAllTheSame) {
  Random::InitState(1);
  std::set<std::uint32_t> values;
  for (int i = 0; i < 100; ++i) values.insert(Random::NextUInt());
  // With a fixed seed the outcome is the same on each run, so this cannot fail now and then
  // through a chance repeat.
  EXPECT_EQ(values.size(), 100u);
}

// The maximum is exclusive when the range is drawn from: {3, 8} allows 3 to 7.
struct IntRange {
  int min;
  int max;
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRangeTest, EveryValueBelowTheMaximumComesUpAndNothingElse) {
  const IntRange range = GetParam();
  Random::InitState(2024);
  std::set<int> seen;
  // Enough for the widest range below, 100 to 137, where 37 values come up about 135 times each on
  // average.
  for (int i = 0; i < 5000; ++i) {
    const int value = Random::Range(range.min, range.max);
    ASSERT_GE(value, range.min);
    ASSERT_LT(value, range.max);
    seen.insert(value);
  }
  std::set<int> every;
  for (int v = range.min; v < range.max; ++v) every.insert(v);
  // Equality works both ways: a value that never came up fails it just as a stray one would.
  EXPECT_EQ(seen, every);
}

INSTANTIATE_TEST_SUITE_P(SmallRanges, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{3, 8}, IntRange{-3, 3},
                                           IntRange{-10, -7}, IntRange{100, 137}),
                         [](const ::testing::TestParamInfo<IntRange>& test) {
                           // Test names may not contain a minus sign, so {-3, 3} becomes
                           // "Fromminus3To3".
                           auto text = [](int v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); };
                           return "From" + text(test.param.min) + "To" + text(test.param.max);
                         });

TEST(RandomTest, AnEmptyIntRangeGivesTheMinimum) {
  Random::InitState(5);
  // Covers equal ends as well as reversed ones, and a minimum at the very top of int.
  const IntRange empties[] = {{5, 5}, {7, 3}, {0, -1}, {-4, -4}, {std::numeric_limits<int>::max(), 0}};
  for (const IntRange& range : empties) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(range.min, range.max), range.min);
  }
}

TEST(RandomTest, TheWidestIntRangeStaysBelowItsMaximum) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  Random::InitState(9);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The span is 4294967295, which does not fit in an int, so a width computed in int would
    // overflow.
    const int value = Random::Range(kMin, kMax);
    ASSERT_LT(value, kMax);
    negative = negative || value < 0;
    positive = positive || value > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
  Random::InitState(11);
  // {2.5, 2.5} can give just 2.5. Near 1e6 neighbouring floats lie 0.0625 apart, so rounding can
  // land on the upper end, which is why the maximum itself is allowed.
  const std::pair<float, float> ranges[] = {
      {0.0f, 1.0f}, {-5.0f, 5.0f}, {2.5f, 2.5f}, {1e6f, 1e6f + 1.0f}, {-0.001f, 0.0f}};
  for (const auto& [min, max] : ranges) {
    for (int i = 0; i < 2000; ++i) {
      const float value = Random::Range(min, max);
      ASSERT_GE(value, min);
      ASSERT_LE(value, max);
    }
  }
}

TEST(RandomTest, ValueStaysWithinZeroAndOne) {
  Random::InitState(13);
  // Each starts at the opposite end, so the first draw already replaces them.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 10000; ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // Spread over the whole interval rather than stuck in part of it.
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

TEST(Pcg32Test, BelowStaysUnderItsBoundAndGivesZeroForNoBound) {
  Pcg32 generator(3);
  EXPECT_EQ(generator.Below(0), 0u);
  // Bounds from the smallest to the largest, among them one just above half of the 32-bit range. A
  // bound of 1 leaves 0 as the sole result.
  for (std::uint32_t bound : {1u, 2u, 7u, 1000u, 0x80000001u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 500; ++i) ASSERT_LT(generator.Below(bound), bound) << "bound " << bound;
  }
}

}  // namespace
