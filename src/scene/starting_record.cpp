/*
 * Builds a separate PlayerData on each call, with kUpgradeTracks default entries as its upgrades.
 */
#include "scene/starting_record.h"

#include "scene/scene_values.h"

std::shared_ptr<PlayerData> StartingPlayerRecord() {
  auto record = std::make_shared<PlayerData>();
  record->playerUpgradeData.assign(SceneValues::kUpgradeTracks, PlayerUpgradeData{});
  return record;
}
