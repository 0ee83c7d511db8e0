/*
 * Applies one purchase to a track: from the defaults, costMultiply goes from 20 to 23, then
 * upgradeCost from 110 to 133.
 */
#include "game/player_data.h"

#include "game/saturating.h"

void PlayerUpgradeData::Upgrade() {
  stepUpgrade += 0.02f;
  costMultiply = SaturatingAdd(costMultiply, costMultiply / 6);
  upgradeLevel = SaturatingAdd(upgradeLevel, 1);
  upgradeCost = SaturatingAdd(upgradeCost, costMultiply);
}
