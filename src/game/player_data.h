#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A member of a stored object that this version of the game does not know, written by a later
// one: it is kept so that playing an older version never drops what a newer one saved.
struct UnknownMember {
  std::size_t position = 0;  // its index among the members of its object
  std::string name;
  std::string json;  // its value, as JSON text

  friend bool operator==(const UnknownMember&, const UnknownMember&) = default;
};

// One upgrade track of the player.
struct PlayerUpgradeData {
  PlayerUpgradeData() = default;
  // A track of these values, with no unknown members.
  PlayerUpgradeData(int multiply, float step, int level, int cost)
      : costMultiply(multiply), stepUpgrade(step), upgradeLevel(level), upgradeCost(cost) {}

  int costMultiply = 20;
  float stepUpgrade = 0.0f;
  int upgradeLevel = 1;
  int upgradeCost = 110;
  // In the order of their positions.
  std::vector<UnknownMember> unknownMembers;

  // One purchase: the level rises and the next price grows by a growing step.
  void Upgrade();

  friend bool operator==(const PlayerUpgradeData&, const PlayerUpgradeData&) = default;
};

// The saved player record. Unknown members take part in comparisons: they are part of what is
// saved.
struct PlayerData {
  PlayerData() { playerUpgradeData.reserve(3); }

  int money = 0;
  int equippedHatID = 0;
  int equippedWeaponID = 0;
  std::vector<PlayerUpgradeData> playerUpgradeData;
  bool allLevelComplete = false;
  // In the order of their positions.
  std::vector<UnknownMember> unknownMembers;

  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
