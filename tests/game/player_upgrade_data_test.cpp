/*
 * Drives PlayerUpgradeData through its default state, single purchases and long runs, and compares
 * each result with a price rule worked out here. Upgrade() first grows costMultiply by a sixth of
 * itself, rounded down, then adds the grown value to upgradeCost, raises the level by one and the
 * step by 0.02. The integer fields stop at the int maximum instead of wrapping. The first tests
 * use small prices written out by hand, the last two the region near that limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/player_data.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

TEST(PlayerUpgradeDataTest, StartsAtTheFirstPrice) {
  const PlayerUpgradeData track;
  EXPECT_EQ(track.costMultiply, 20);
  EXPECT_EQ(track.stepUpgrade, 0.0f);
  EXPECT_EQ(track.upgradeLevel, 1);
  EXPECT_EQ(track.upgradeCost, 110);
}

TEST(PlayerUpgradeDataTest, PurchasesFollowThePriceTrack) {
  struct Step {
    int upgradeCost;
    int costMultiply;
  };
  // Before any purchase, then after the first to the sixth.
  const Step track[] = {{110, 20}, {133, 23}, {159, 26}, {189, 30}, {224, 35}, {264, 40}, {310, 46}};
  PlayerUpgradeData data;
  float step = 0.0f;
  for (int purchases = 0; purchases < static_cast<int>(std::size(track)); ++purchases) {
    SCOPED_TRACE(purchases);
    EXPECT_EQ(data.upgradeCost, track[purchases].upgradeCost);
    EXPECT_EQ(data.costMultiply, track[purchases].costMultiply);
    EXPECT_EQ(data.upgradeLevel, 1 + purchases);
    // The expected step is summed the same way, one 0.02f at a time, and compared with a tolerance
    // because 0.02 has no exact float form.
    EXPECT_FLOAT_EQ(data.stepUpgrade, step);
    data.Upgrade();
    step += 0.02f;
  }
}

TEST(PlayerUpgradeDataTest, LongRunsFollowTheRuleAndStopAtTheIntMaximum) {
  // The rule in 64 bits, held at the int maximum.
  std::int64_t costMultiply = 20;
  std::int64_t upgradeLevel = 1;
  std::int64_t upgradeCost = 110;
  auto clamp = [](std::int64_t v) { return std::min<std::int64_t>(v, kIntMax); };
  PlayerUpgradeData data;
  bool reachedMaximum = false;
  for (int purchase = 1; purchase <= 200; ++purchase) {
    SCOPED_TRACE(purchase);
    data.Upgrade();
    // The growth has to come before the price. From 20 and 110: 20 + 20 / 6 = 23, then 110 + 23 =
    // 133; the other order would give 130.
    costMultiply = clamp(costMultiply + costMultiply / 6);
    upgradeLevel = clamp(upgradeLevel + 1);
    upgradeCost = clamp(upgradeCost + costMultiply);
    ASSERT_EQ(data.costMultiply, costMultiply);
    ASSERT_EQ(data.upgradeLevel, upgradeLevel);
    ASSERT_EQ(data.upgradeCost, upgradeCost);
    reachedMaximum = reachedMaximum || data.upgradeCost == kIntMax;
  }
  EXPECT_TRUE(reachedMaximum);
  EXPECT_EQ(data.costMultiply, kIntMax);
}

TEST(PlayerUpgradeDataTest, SaturatesInsteadOfOverflowing) {
  struct Case {
    PlayerUpgradeData before;
    PlayerUpgradeData after;
  };
  // The values stand in the order costMultiply, stepUpgrade, upgradeLevel, upgradeCost. In the
  // third case 60 grows to 70, and 70 more than kIntMax - 10 is held at kIntMax.
  const Case cases[] = {
      // Every field at the maximum stays there.
      {{kIntMax, 0.0f, kIntMax, kIntMax}, {kIntMax, 0.02f, kIntMax, kIntMax}},
      // The step would carry costMultiply past the maximum.
      {{kIntMax - 1, 0.0f, 5, 1000}, {kIntMax, 0.02f, 6, kIntMax}},
      // The price alone would overflow.
      {{60, 0.0f, 9, kIntMax - 10}, {70, 0.02f, 10, kIntMax}},
      // The level alone would overflow.
      {{20, 0.0f, kIntMax, 110}, {23, 0.02f, kIntMax, 133}},
      // Just reaching the maximum is exact.
      {{60, 0.0f, 1, kIntMax - 70}, {70, 0.02f, 2, kIntMax}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before.costMultiply << "/" << c.before.upgradeLevel << "/"
                                    << c.before.upgradeCost);
    PlayerUpgradeData data = c.before;
    data.Upgrade();
    EXPECT_EQ(data, c.after);
  }
}

}  // namespace
