/*
 * Reads a track's step from the player record, caps it at the top only, and turns it into the
 * multiplier used for coins and other gains.
 */
#include "game/upgrades.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "game/static_manager.h"
#include "ui/round_half_to_even.h"

float UpgradeStrength(const PlayerData& record, UpgradeTrack track) {
  const auto index = static_cast<std::size_t>(track);
  if (index >= record.playerUpgradeData.size()) return 0.0f;
  return std::min(record.playerUpgradeData[index].stepUpgrade, kStrongestUpgrade);
}

float UpgradeFactor(UpgradeTrack track) {
  const StaticManager* state = StaticManager::instance.Get();
  return state != nullptr && state->playerData ? 1.0f + UpgradeStrength(*state->playerData, track) : 1.0f;
}

int UpgradedCoins(int coins) {
  constexpr double kLeast = std::numeric_limits<int>::min();
  constexpr double kMost = std::numeric_limits<int>::max();
  // The clamp comes before the cast because converting a double outside int's range is undefined.
  // With a step of 0.5, 3 coins scale to 4.5 and credit 4.
  const double scaled = static_cast<double>(coins) * UpgradeFactor(UpgradeTrack::Coins);
  return static_cast<int>(Vantor::UI::RoundHalfToEven(std::clamp(scaled, kLeast, kMost)));
}
