// The player-record reader on any bytes: it accepts a record or refuses it with a reason and
// leaves the target alone; what it accepts is in range, the unknown members as JSON writes them,
// and writing it and reading that back gives the same record, the same text and no clamps.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
  kept.unknownMembers = {{1, "skin", R"("gold")"}};
  return kept;
}

// In the order of their positions, each value in the form JSON writes it.
void CheckUnknown(const std::vector<UnknownMember>& members) {
  for (std::size_t i = 0; i < members.size(); ++i) {
    FUZZ_CHECK(i == 0 || members[i - 1].position < members[i].position);
    FUZZ_CHECK(nlohmann::ordered_json::parse(members[i].json).dump() == members[i].json);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  const PlayerData kept = Kept();
  PlayerData read = kept;
  const PlayerDataReadResult first = PlayerDataFromJson(text, read);
  if (!first.accepted) {
    FUZZ_CHECK(!first.reason.empty());
    FUZZ_CHECK(first.clamped.empty());
    FUZZ_CHECK(read == kept);
    return 0;
  }

  // Only what a saved game can hold: anything else was clamped, and named.
  for (const PlayerUpgradeData& track : read.playerUpgradeData) {
    FUZZ_CHECK(track.costMultiply >= 0);
    FUZZ_CHECK(std::isfinite(track.stepUpgrade) && track.stepUpgrade >= 0.0f &&
               track.stepUpgrade <= std::numeric_limits<float>::max());
    FUZZ_CHECK(track.upgradeLevel >= 1);
    FUZZ_CHECK(track.upgradeCost >= 0);
    CheckUnknown(track.unknownMembers);
  }
  CheckUnknown(read.unknownMembers);
  for (const ClampedValue& clamped : first.clamped) {
    FUZZ_CHECK(!clamped.field.empty() && clamped.stored != clamped.kept);
  }

  // The writer keeps every field exactly (whole numbers as they are, the float in its shortest
  // form that reads back to the same float, unknown members as they were read), so the record
  // survives its own text, which needs no clamp.
  const std::string written = PlayerDataToJson(read);
  PlayerData again;
  const PlayerDataReadResult second = PlayerDataFromJson(written, again);
  FUZZ_CHECK(second.accepted);
  FUZZ_CHECK(second.clamped.empty());
  FUZZ_CHECK(again == read);
  FUZZ_CHECK(PlayerDataToJson(again) == written);
  return 0;
}
