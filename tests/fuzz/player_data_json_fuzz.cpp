// The player-record reader on any bytes: it accepts a record or refuses it with a reason and
// leaves the target alone; what it accepts is in range, and writing it and reading that back
// gives the same record and the same text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "game/player_data.h"
#include "game/player_data_json.h"

namespace {

PlayerData Kept() {
  PlayerData kept;
  kept.money = 42;
  kept.equippedHatID = -7;
  kept.playerUpgradeData = {PlayerUpgradeData{}, PlayerUpgradeData{35, 0.5f, 4, 224}};
  kept.allLevelComplete = true;
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  const PlayerData kept = Kept();
  PlayerData read = kept;
  std::string reason;
  if (!PlayerDataFromJson(text, read, reason)) {
    FUZZ_CHECK(!reason.empty());
    FUZZ_CHECK(read == kept);
    return 0;
  }

  // Only what a saved game can hold.
  FUZZ_CHECK(read.money >= 0);
  for (const PlayerUpgradeData& track : read.playerUpgradeData) {
    FUZZ_CHECK(track.costMultiply >= 0);
    FUZZ_CHECK(std::isfinite(track.stepUpgrade) && track.stepUpgrade >= 0.0f);
    FUZZ_CHECK(track.upgradeLevel >= 1);
    FUZZ_CHECK(track.upgradeCost >= 0);
  }

  // The writer keeps every field exactly (whole numbers as they are, the float in its shortest
  // form that reads back to the same float), so the record survives its own text.
  const std::string written = PlayerDataToJson(read);
  PlayerData again;
  std::string againReason;
  FUZZ_CHECK(PlayerDataFromJson(written, again, againReason));
  FUZZ_CHECK(again == read);
  FUZZ_CHECK(PlayerDataToJson(again) == written);
  return 0;
}
