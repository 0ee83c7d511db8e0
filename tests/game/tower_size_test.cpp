/*
 * Checks the arithmetic that turns a level into a block count and into the following level, above
 * all near the largest int, without a scene or store.
 */
#include "game/tower_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

TEST(TowerSizeTest, TowerBlockCountIsFivePerLevelOnTopOfTwentyFiveUpToTheLargestTower) {
  // The last level whose tower is not cut down.
  const int lastFullLevel = (kMaxTowerBlocks - 25) / 5;
  const int levels[] = {
      0,         1,           2,           3,      10, 1000, lastFullLevel - 1, lastFullLevel, lastFullLevel + 1,
      1'000'000, 429'496'729, kIntMax - 1, kIntMax};
  for (int level : levels) {
    SCOPED_TRACE(level);
    // Worked out in 64 bits: at level 429,496,729 the product 2,147,483,645 still fits an int, but
    // adding 25 passes the maximum.
    const std::int64_t full = 5 * static_cast<std::int64_t>(level) + 25;
    EXPECT_EQ(TowerBlockCount(level), std::min<std::int64_t>(full, kMaxTowerBlocks));
  }
  EXPECT_EQ(TowerBlockCount(0), 25);
  EXPECT_EQ(TowerBlockCount(1), 30);
  EXPECT_EQ(TowerBlockCount(lastFullLevel), kMaxTowerBlocks);
  EXPECT_EQ(TowerBlockCount(kIntMax), kMaxTowerBlocks);
}

TEST(TowerSizeTest, NextLevelNumberStopsAtTheLargestLevel) {
  struct Case {
    int level;
    int next;
  };
  // The largest level is its own successor, as adding one would overflow.
  const Case cases[] = {{0, 1}, {1, 2}, {41, 42}, {kIntMax - 1, kIntMax}, {kIntMax, kIntMax}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(NextLevelNumber(c.level), c.next);
  }
}

}  // namespace
