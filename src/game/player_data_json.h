#pragma once

#include <string>
#include <vector>

#include "game/player_data.h"

// The saved text of a player record: one JSON object, fields in declared order, no spaces, with
// the members a later version wrote back at their places.
std::string PlayerDataToJson(const PlayerData& data);

// A stored number outside what its field holds, and the nearest value the record keeps instead.
struct ClampedValue {
  std::string field;   // "money", "playerUpgradeData[1].upgradeLevel"
  std::string stored;  // the number as the text held it
  std::string kept;

  friend bool operator==(const ClampedValue&, const ClampedValue&) = default;
};

struct PlayerDataReadResult {
  bool accepted = false;
  std::string reason;                 // why a text was refused
  std::vector<ClampedValue> clamped;  // of an accepted text, in the record's order
};

// Reads a record written by PlayerDataToJson, of this version or a later one. Fields the text
// lacks keep their defaults; members it does not know are kept in the record, to be written back.
// A number outside its field's range is clamped to the nearest end and named in the result. Text
// that is not such a record is refused with the reason, and `data` left as it was: not JSON,
// nested deeper than any record, or a field of the wrong type.
PlayerDataReadResult PlayerDataFromJson(const std::string& text, PlayerData& data);

// "money 2147483648 -> 2147483647, playerUpgradeData[0].upgradeLevel 0 -> 1"
std::string DescribeClamped(const std::vector<ClampedValue>& clamped);
