#pragma once

#include <vector>

// One upgrade track of the player.
struct PlayerUpgradeData {
  int costMultiply = 20;
  float stepUpgrade = 0.0f;
  int upgradeLevel = 1;
  int upgradeCost = 110;

  // One purchase: the level rises and the next price grows by a growing step.
  void Upgrade();

  friend bool operator==(const PlayerUpgradeData&, const PlayerUpgradeData&) = default;
};

// The saved player record.
struct PlayerData {
  PlayerData() { playerUpgradeData.reserve(3); }

  int money = 0;
  int equippedHatID = 0;
  int equippedWeaponID = 0;
  std::vector<PlayerUpgradeData> playerUpgradeData;
  bool allLevelComplete = false;

  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
