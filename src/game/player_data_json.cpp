/*
 * Converts the player record to and from JSON text and carries along the members it does not know.
 * Reading parses the text under a nesting limit; an ObjectReader then takes the known fields by
 * name, clamps numbers out of range and gathers the remaining members with their positions. A
 * wrong type or broken syntax throws, and PlayerDataFromJson turns that into a reason. Writing
 * goes through ObjectText, which puts the known fields in a fixed order and weaves the kept
 * members back in.
 */
#include "game/player_data_json.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/json.h"

namespace {

// The stored text is read with doubles, so that a number past a float's range, or a later
// version's member holding one, is seen as written rather than refused or rounded.
using StoredJson = nlohmann::ordered_json;

// Deeper than any record nests. A kept member is written back by recursion, so a deeper one
// would take as much stack.
constexpr int kDeepestNesting = 64;

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Thrown for text that parses or nests in a way the record does not accept; its message becomes
// the reason the caller sees.
class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename T>
std::string JsonText(const T& value) {
  return Engine::Json(value).dump();
}

// One object's text as Json::dump writes it, with the unknown members back at their positions.
class ObjectText {
 public:
  explicit ObjectText(const std::vector<UnknownMember>& unknown) : unknown_(unknown) {}

  // Relies on the unknown members being sorted by position. With one at position 1, the first Add
  // writes its field alone, and the second writes the unknown member before its own field.
  void Add(const std::string& name, const std::string& json) {
    while (next_ < unknown_.size() && unknown_[next_].position <= count_) WriteUnknown();
    Write(name, json);
  }

  // Members whose positions lie past the last known field go at the end. The text is moved out, so
  // the object is spent after this call.
  std::string Close() && {
    while (next_ < unknown_.size()) WriteUnknown();
    text_ += '}';
    return std::move(text_);
  }

 private:
  void WriteUnknown() {
    Write(unknown_[next_].name, unknown_[next_].json);
    ++next_;
  }

  void Write(const std::string& name, const std::string& json) {
    // Unknown members are counted too, because a stored position is an index among all members of
    // the object.
    if (count_++ > 0) text_ += ',';
    text_ += JsonText(name);
    text_ += ':';
    text_ += json;
  }

  const std::vector<UnknownMember>& unknown_;
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  std::string text_ = "{";
};

std::string TrackToJson(const PlayerUpgradeData& track) {
  ObjectText object(track.unknownMembers);
  object.Add("costMultiply", JsonText(track.costMultiply));
  object.Add("stepUpgrade", JsonText(track.stepUpgrade));
  object.Add("upgradeLevel", JsonText(track.upgradeLevel));
  object.Add("upgradeCost", JsonText(track.upgradeCost));
  return std::move(object).Close();
}

StoredJson Parse(const std::string& text) {
  return StoredJson::parse(text, [](int depth, StoredJson::parse_event_t event, const StoredJson&) {
    const bool opens =
        event == StoredJson::parse_event_t::object_start || event == StoredJson::parse_event_t::array_start;
    // The outermost object opens at depth 0, so 64 levels pass and the 65th is refused while
    // parsing, before it is built.
    if (opens && depth >= kDeepestNesting) {
      throw RecordError("it nests deeper than " + std::to_string(kDeepestNesting));
    }
    return true;
  });
}

// Reads the fields of one stored object by name; the members it was not asked for are the ones
// this version does not know.
class ObjectReader {
 public:
  ObjectReader(const StoredJson& object, std::string prefix, std::vector<ClampedValue>& clamped)
      : object_(object), prefix_(std::move(prefix)), clamped_(clamped) {}

  // The name is noted even when the member is absent, and a null result lets the caller keep its
  // default. Names are held as views, so they must outlive the reader, as string literals do.
  // Unknown has to come after the last Find, or a known field would be kept as unknown as well.
  const StoredJson* Find(const char* name) {
    known_.emplace_back(name);
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }

  // A whole number, also one written with an exponent; past the range it is kept at the nearest end.
  void Int(const char* name, int minimum, int& target) {
    const StoredJson* value = Find(name);
    if (value == nullptr) return;
    if (!value->is_number() || std::trunc(value->get<double>()) != value->get<double>()) {
      throw RecordError(Field(name) + " is not a whole number");
    }
    const double number = value->get<double>();
    // Clamped as a double, which holds both ends of int exactly; converting a number past the
    // range straight to int would be undefined. So 3e9 becomes 2147483647, and -5 with a minimum
    // of 0 becomes 0.
    const double kept = std::clamp(number, static_cast<double>(minimum), static_cast<double>(kIntMax));
    target = static_cast<int>(kept);
    if (kept != number) Clamped(name, *value, JsonText(target));
  }

  // A number from zero to the largest float.
  void Float(const char* name, float& target) {
    const StoredJson* value = Find(name);
    if (value == nullptr) return;
    if (!value->is_number()) throw RecordError(Field(name) + " is not a number");
    // Rounded once, from the number's text: through the double, the text of one float
    // (7.038531e-26) would come back as its neighbour.
    target = std::strtof(value->dump().c_str(), nullptr);
    // The sign is taken from the double, since a tiny negative such as -1e-60 rounds to zero as a
    // float. Text such as 1e39 overflows to infinity in strtof and ends at the largest float.
    const bool below = value->get<double>() < 0.0;
    if (!below && target <= kFloatMax) return;
    target = below ? 0.0f : kFloatMax;
    Clamped(name, *value, JsonText(target));
  }

  void Bool(const char* name, bool& target) {
    const StoredJson* value = Find(name);
    if (value == nullptr) return;
    if (!value->is_boolean()) throw RecordError(Field(name) + " is not true or false");
    target = value->get<bool>();
  }

  std::vector<UnknownMember> Unknown() const {
    std::vector<UnknownMember> unknown;
    std::size_t position = 0;
    for (const auto& [name, value] : object_.get_ref<const StoredJson::object_t&>()) {
      if (std::find(known_.begin(), known_.end(), name) == known_.end()) {
        unknown.push_back(UnknownMember{position, name, value.dump()});
      }
      // Known members advance the position as well: in an object holding money and then a strange
      // member, the latter gets position 1.
      ++position;
    }
    return unknown;
  }

 private:
  std::string Field(const char* name) const { return prefix_ + name; }

  void Clamped(const char* name, const StoredJson& stored, std::string kept) {
    clamped_.push_back(ClampedValue{Field(name), stored.dump(), std::move(kept)});
  }

  const StoredJson& object_;
  std::string prefix_;
  std::vector<ClampedValue>& clamped_;
  std::vector<std::string_view> known_;
};

PlayerUpgradeData TrackFromJson(const StoredJson& json, std::string prefix, std::vector<ClampedValue>& clamped) {
  if (!json.is_object()) throw RecordError("an upgrade track is not an object");
  ObjectReader reader(json, std::move(prefix), clamped);
  // A field missing from the stored track keeps the default set here, such as 20 for costMultiply.
  PlayerUpgradeData track;
  reader.Int("costMultiply", 0, track.costMultiply);
  reader.Float("stepUpgrade", track.stepUpgrade);
  reader.Int("upgradeLevel", 1, track.upgradeLevel);
  reader.Int("upgradeCost", 0, track.upgradeCost);
  track.unknownMembers = reader.Unknown();
  return track;
}

PlayerData RecordFromJson(const StoredJson& json, std::vector<ClampedValue>& clamped) {
  if (!json.is_object()) throw RecordError("the text is not a JSON object");
  ObjectReader reader(json, "", clamped);
  PlayerData read;
  // The lower end is the smallest int, so negative amounts are read as stored.
  reader.Int("money", kIntMin, read.money);
  reader.Int("equippedHatID", kIntMin, read.equippedHatID);
  reader.Int("equippedWeaponID", kIntMin, read.equippedWeaponID);
  if (const StoredJson* tracks = reader.Find("playerUpgradeData")) {
    if (!tracks->is_array()) throw RecordError("playerUpgradeData is not a list");
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      // The prefix gives errors and clamped values a full path, such as
      // playerUpgradeData[1].upgradeCost for the second track.
      read.playerUpgradeData.push_back(
          TrackFromJson((*tracks)[i], "playerUpgradeData[" + std::to_string(i) + "].", clamped));
    }
  }
  reader.Bool("allLevelComplete", read.allLevelComplete);
  read.unknownMembers = reader.Unknown();
  return read;
}

}  // namespace

std::string PlayerDataToJson(const PlayerData& data) {
  std::string tracks = "[";
  for (const PlayerUpgradeData& track : data.playerUpgradeData) {
    // The opening bracket alone has size 1, so the first track gets no comma before it.
    if (tracks.size() > 1) tracks += ',';
    tracks += TrackToJson(track);
  }
  tracks += ']';
  ObjectText object(data.unknownMembers);
  object.Add("money", JsonText(data.money));
  object.Add("equippedHatID", JsonText(data.equippedHatID));
  object.Add("equippedWeaponID", JsonText(data.equippedWeaponID));
  object.Add("playerUpgradeData", tracks);
  object.Add("allLevelComplete", JsonText(data.allLevelComplete));
  return std::move(object).Close();
}

PlayerDataReadResult PlayerDataFromJson(const std::string& text, PlayerData& data) {
  PlayerDataReadResult result;
  try {
    std::vector<ClampedValue> clamped;
    // Read into a local record first, so a failure halfway leaves the caller's data as it was.
    // Clamped values do not refuse the record; they are reported beside it.
    PlayerData read = RecordFromJson(Parse(text), clamped);
    data = std::move(read);
    result.accepted = true;
    result.clamped = std::move(clamped);
  } catch (const StoredJson::exception& e) {
    result.reason = std::string("not valid JSON: ") + e.what();
  } catch (const RecordError& e) {
    result.reason = e.what();
  }
  return result;
}

// Gives, for example, "money 3000000000 -> 2147483647", with further fields after a comma, and an
// empty text when nothing was clamped.
std::string DescribeClamped(const std::vector<ClampedValue>& clamped) {
  std::string described;
  for (const ClampedValue& value : clamped) {
    if (!described.empty()) described += ", ";
    described += value.field + " " + value.stored + " -> " + value.kept;
  }
  return described;
}
