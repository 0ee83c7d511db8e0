#include "game/player_data_json.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/json.h"

using Engine::Json;

namespace {

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Json TrackToJson(const PlayerUpgradeData& track) {
  Json json = Json::object();
  json["costMultiply"] = track.costMultiply;
  json["stepUpgrade"] = track.stepUpgrade;
  json["upgradeLevel"] = track.upgradeLevel;
  json["upgradeCost"] = track.upgradeCost;
  return json;
}

void ReadInt(const Json& object, const char* field, int minimum, int& target) {
  auto it = object.find(field);
  if (it == object.end()) return;
  if (!it->is_number_integer()) throw RecordError(std::string(field) + " is not a whole number");
  // The reader keeps numbers without a sign as unsigned; any that fits an int fits an int64 too.
  const bool fitsInt = !it->is_number_unsigned() ||
                         it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  const std::int64_t value = fitsInt ? it->get<std::int64_t>() : std::numeric_limits<std::int64_t>::max();
  if (value < minimum || value > std::numeric_limits<int>::max()) {
    throw RecordError(std::string(field) + " is out of range");
  }
  target = static_cast<int>(value);
}

void ReadFloat(const Json& object, const char* field, float& target) {
  auto it = object.find(field);
  if (it == object.end()) return;
  if (!it->is_number()) throw RecordError(std::string(field) + " is not a number");
  const float value = it->get<float>();
  if (!std::isfinite(value) || value < 0.0f) throw RecordError(std::string(field) + " is out of range");
  target = value;
}

void ReadBool(const Json& object, const char* field, bool& target) {
  auto it = object.find(field);
  if (it == object.end()) return;
  if (!it->is_boolean()) throw RecordError(std::string(field) + " is not true or false");
  target = it->get<bool>();
}

PlayerUpgradeData TrackFromJson(const Json& json) {
  if (!json.is_object()) throw RecordError("an upgrade track is not an object");
  PlayerUpgradeData track;
  ReadInt(json, "costMultiply", 0, track.costMultiply);
  ReadFloat(json, "stepUpgrade", track.stepUpgrade);
  ReadInt(json, "upgradeLevel", 1, track.upgradeLevel);
  ReadInt(json, "upgradeCost", 0, track.upgradeCost);
  return track;
}

constexpr int kAnyInt = std::numeric_limits<int>::min();

}  // namespace

std::string PlayerDataToJson(const PlayerData& data) {
  Json json = Json::object();
  json["money"] = data.money;
  json["equippedHatID"] = data.equippedHatID;
  json["equippedWeaponID"] = data.equippedWeaponID;
  Json tracks = Json::array();
  for (const PlayerUpgradeData& track : data.playerUpgradeData) tracks.push_back(TrackToJson(track));
  json["playerUpgradeData"] = std::move(tracks);
  json["allLevelComplete"] = data.allLevelComplete;
  return json.dump();
}

bool PlayerDataFromJson(const std::string& text, PlayerData& data, std::string& reason) {
  try {
    const Json json = Json::parse(text);
    if (!json.is_object()) throw RecordError("the text is not a JSON object");
    PlayerData read;
    ReadInt(json, "money", 0, read.money);
    ReadInt(json, "equippedHatID", kAnyInt, read.equippedHatID);
    ReadInt(json, "equippedWeaponID", kAnyInt, read.equippedWeaponID);
    if (auto it = json.find("playerUpgradeData"); it != json.end()) {
      if (!it->is_array()) throw RecordError("playerUpgradeData is not a list");
      for (const Json& track : *it) read.playerUpgradeData.push_back(TrackFromJson(track));
    }
    ReadBool(json, "allLevelComplete", read.allLevelComplete);
    data = std::move(read);
    return true;
  } catch (const Json::exception& e) {
    reason = std::string("not valid JSON: ") + e.what();
  } catch (const RecordError& e) {
    reason = e.what();
  }
  return false;
}
