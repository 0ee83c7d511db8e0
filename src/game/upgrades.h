#pragma once

#include "game/player_data.h"

// The upgrade tracks by their index in the player record; the menu shows their cards in this order.
enum class UpgradeTrack { Speed = 0, Coins = 1, Boost = 2 };
inline constexpr int kUpgradeTrackCount = 3;

// The strongest a track plays, 100 purchases: millions of wins away, and a descent three times
// as fast still meets every block. A record can hold any step; one edited past this would drive
// the character faster than the physics follows.
inline constexpr float kStrongestUpgrade = 2.0f;

// What a track's purchases add to what it improves, as a share: its stored step, +0.02 a
// purchase, at most kStrongestUpgrade. A record that does not hold the track has none.
float UpgradeStrength(const PlayerData& record, UpgradeTrack track);

// 1 + the track's strength in the player record being played (1 before there is one): SPEED
// multiplies the descent speed, COINS the coins credited, BOOST the boost gauge's fill per block.
float UpgradeFactor(UpgradeTrack track);

// Coins as the COINS track credits them: rounded half to even, as the count-up shows amounts,
// and kept within an int.
int UpgradedCoins(int coins);
