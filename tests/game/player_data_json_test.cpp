#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/player_data.h"
#include "game/player_data_json.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

PlayerData RecordWithTracks(int tracks) {
  PlayerData data;
  data.playerUpgradeData.assign(static_cast<std::size_t>(tracks), PlayerUpgradeData{});
  return data;
}

PlayerData Read(const std::string& text) {
  PlayerData data;
  std::string reason;
  EXPECT_TRUE(PlayerDataFromJson(text, data, reason)) << text << ": " << reason;
  return data;
}

TEST(PlayerDataJsonTest, WritesTheRecordByteForByte) {
  struct Case {
    const char* what;
    PlayerData data;
    std::string text;
  };
  PlayerData filled;
  filled.money = 1234;
  filled.equippedHatID = 5;
  filled.equippedWeaponID = -3;
  filled.playerUpgradeData = {PlayerUpgradeData{}, PlayerUpgradeData{35, 0.5f, 4, 224}};
  filled.allLevelComplete = true;

  const Case cases[] = {
      {"one default track", RecordWithTracks(1),
       R"({"money":0,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[{"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110}],"allLevelComplete":false})"},
      {"no tracks", PlayerData{},
       R"({"money":0,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false})"},
      {"every field set", filled,
       R"({"money":1234,"equippedHatID":5,"equippedWeaponID":-3,"playerUpgradeData":[{"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110},{"costMultiply":35,"stepUpgrade":0.5,"upgradeLevel":4,"upgradeCost":224}],"allLevelComplete":true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlayerDataToJson(c.data), c.text);
  }
}

TEST(PlayerDataJsonTest, WritesTheUpgradeStepInItsShortestForm) {
  PlayerData data = RecordWithTracks(1);
  const char* expectedSteps[] = {"0.02", "0.04"};
  for (const char* step : expectedSteps) {
    data.playerUpgradeData[0].Upgrade();
    const PlayerUpgradeData& track = data.playerUpgradeData[0];
    const std::string expected = R"({"money":0,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[{"costMultiply":)" +
                                 std::to_string(track.costMultiply) + R"(,"stepUpgrade":)" + step +
                                 R"(,"upgradeLevel":)" + std::to_string(track.upgradeLevel) + R"(,"upgradeCost":)" +
                                 std::to_string(track.upgradeCost) + R"(}],"allLevelComplete":false})";
    EXPECT_EQ(PlayerDataToJson(data), expected);
  }
}

TEST(PlayerDataJsonTest, ReadsBackWhatItWrote) {
  std::vector<PlayerData> records;
  records.push_back(PlayerData{});
  records.push_back(RecordWithTracks(3));

  PlayerData bought = RecordWithTracks(3);
  bought.money = 777;
  for (int i = 0; i < 25; ++i) bought.playerUpgradeData[0].Upgrade();
  for (int i = 0; i < 3; ++i) bought.playerUpgradeData[2].Upgrade();
  records.push_back(bought);

  PlayerData extremes = RecordWithTracks(1);
  extremes.money = kIntMax;
  extremes.equippedHatID = kIntMin;
  extremes.equippedWeaponID = kIntMax;
  extremes.playerUpgradeData[0] = PlayerUpgradeData{kIntMax, 1e30f, kIntMax, kIntMax};
  extremes.allLevelComplete = true;
  records.push_back(extremes);

  for (const PlayerData& record : records) {
    const std::string text = PlayerDataToJson(record);
    SCOPED_TRACE(text);
    EXPECT_EQ(Read(text), record);
    // Writing what was read gives the same text again.
    EXPECT_EQ(PlayerDataToJson(Read(text)), text);
  }
}

TEST(PlayerDataJsonTest, EveryUpgradeStepSurvivesTheText) {
  PlayerData data = RecordWithTracks(1);
  for (int purchase = 1; purchase <= 60; ++purchase) {
    data.playerUpgradeData[0].Upgrade();
    SCOPED_TRACE(purchase);
    // Exact float equality: the text must hold the float, not a rounded neighbour.
    ASSERT_EQ(Read(PlayerDataToJson(data)).playerUpgradeData[0].stepUpgrade, data.playerUpgradeData[0].stepUpgrade);
  }
}

TEST(PlayerDataJsonTest, FieldsTheTextLacksKeepTheirDefaults) {
  struct Case {
    const char* text;
    PlayerData expected;
  };
  PlayerData money;
  money.money = 7;
  PlayerData flags;
  flags.equippedWeaponID = 2;
  flags.allLevelComplete = true;
  PlayerData oneTrack = RecordWithTracks(1);
  PlayerData partialTrack = RecordWithTracks(1);
  partialTrack.playerUpgradeData[0].upgradeLevel = 4;
  partialTrack.playerUpgradeData[0].stepUpgrade = 0.25f;

  const Case cases[] = {
      {"{}", PlayerData{}},
      {R"({"money":7})", money},
      {R"({"allLevelComplete":true,"equippedWeaponID":2})", flags},
      {R"({"playerUpgradeData":[{}]})", oneTrack},
      {R"({"playerUpgradeData":[{"upgradeLevel":4,"stepUpgrade":0.25}]})", partialTrack},
      {R"({"money":7,"skin":"gold","playerUpgradeData":[],"extra":[1,2]})", money},
      {" \n{ \"money\" : 7 }\n", money},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Whatever the target held before, a field missing from the text takes the record's default.
    PlayerData data;
    data.money = 99;
    data.equippedHatID = 3;
    data.playerUpgradeData = {PlayerUpgradeData{50, 0.3f, 9, 900}};
    data.allLevelComplete = true;
    std::string reason;
    ASSERT_TRUE(PlayerDataFromJson(c.text, data, reason)) << reason;
    EXPECT_EQ(data, c.expected);
  }
}

TEST(PlayerDataJsonTest, AcceptsTheEdgesOfTheRanges) {
  const PlayerData money = Read(R"({"money":2147483647})");
  EXPECT_EQ(money.money, kIntMax);
  const PlayerData ids = Read(R"({"equippedHatID":-2147483648,"equippedWeaponID":-1})");
  EXPECT_EQ(ids.equippedHatID, kIntMin);
  EXPECT_EQ(ids.equippedWeaponID, -1);
  const PlayerData track =
      Read(R"({"playerUpgradeData":[{"costMultiply":0,"stepUpgrade":0,"upgradeLevel":1,"upgradeCost":0}]})");
  EXPECT_EQ(track.playerUpgradeData, std::vector<PlayerUpgradeData>({PlayerUpgradeData{0, 0.0f, 1, 0}}));
}

TEST(PlayerDataJsonTest, RejectsUnreadableTextsWithAReason) {
  struct Case {
    const char* text;
    // A word the reason must hold.
    const char* reasonNames;
  };
  const Case cases[] = {
      // Not JSON at all, or cut short.
      {"", "JSON"},
      {"not json", "JSON"},
      {"{", "JSON"},
      {R"({"money":0,"equippedHatID":0,"playerUpgradeData":[{"costMultiply":20,)", "JSON"},
      {R"({"money":0,)", "JSON"},
      {R"({money:0})", "JSON"},
      // Not an object.
      {"[]", "object"},
      {R"([{"money":0}])", "object"},
      {"5", "object"},
      {R"("text")", "object"},
      {"null", "object"},
      // A field of the wrong type.
      {R"({"money":"5"})", "money"},
      {R"({"money":1.5})", "money"},
      {R"({"money":true})", "money"},
      {R"({"money":null})", "money"},
      {R"({"equippedHatID":"hat"})", "equippedHatID"},
      {R"({"equippedWeaponID":[]})", "equippedWeaponID"},
      {R"({"allLevelComplete":1})", "allLevelComplete"},
      {R"({"allLevelComplete":"true"})", "allLevelComplete"},
      {R"({"playerUpgradeData":{}})", "playerUpgradeData"},
      {R"({"playerUpgradeData":5})", "playerUpgradeData"},
      {R"({"playerUpgradeData":"[]"})", "playerUpgradeData"},
      {R"({"playerUpgradeData":null})", "playerUpgradeData"},
      {R"({"playerUpgradeData":[5]})", "track"},
      {R"({"playerUpgradeData":[{},[]]})", "track"},
      {R"({"playerUpgradeData":[{"costMultiply":"20"}]})", "costMultiply"},
      {R"({"playerUpgradeData":[{"stepUpgrade":"0.02"}]})", "stepUpgrade"},
      {R"({"playerUpgradeData":[{"stepUpgrade":false}]})", "stepUpgrade"},
      {R"({"playerUpgradeData":[{"upgradeLevel":2.5}]})", "upgradeLevel"},
      {R"({"playerUpgradeData":[{"upgradeCost":{}}]})", "upgradeCost"},
      // Numbers a saved game cannot hold.
      {R"({"money":2147483648})", "money"},
      {R"({"money":18446744073709551615})", "money"},
      {R"({"money":-1})", "money"},
      {R"({"money":-2147483649})", "money"},
      {R"({"equippedHatID":2147483648})", "equippedHatID"},
      {R"({"equippedWeaponID":-2147483649})", "equippedWeaponID"},
      {R"({"playerUpgradeData":[{"upgradeCost":-1}]})", "upgradeCost"},
      {R"({"playerUpgradeData":[{"upgradeCost":2147483648}]})", "upgradeCost"},
      {R"({"playerUpgradeData":[{"upgradeLevel":0}]})", "upgradeLevel"},
      {R"({"playerUpgradeData":[{"upgradeLevel":-4}]})", "upgradeLevel"},
      {R"({"playerUpgradeData":[{"costMultiply":-1}]})", "costMultiply"},
      {R"({"playerUpgradeData":[{"costMultiply":9999999999}]})", "costMultiply"},
      {R"({"playerUpgradeData":[{"stepUpgrade":-0.02}]})", "stepUpgrade"},
      // Floats that are not numbers or do not fit.
      {R"({"playerUpgradeData":[{"stepUpgrade":NaN}]})", "JSON"},
      {R"({"playerUpgradeData":[{"stepUpgrade":nan}]})", "JSON"},
      {R"({"playerUpgradeData":[{"stepUpgrade":Infinity}]})", "JSON"},
      {R"({"playerUpgradeData":[{"stepUpgrade":-Infinity}]})", "JSON"},
      {R"({"playerUpgradeData":[{"stepUpgrade":1e39}]})", "JSON"},
      {R"({"playerUpgradeData":[{"stepUpgrade":1e400}]})", "JSON"},
      {R"({"money":1e400})", "JSON"},
  };
  PlayerData kept = RecordWithTracks(2);
  kept.money = 42;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlayerData data = kept;
    std::string reason;
    EXPECT_FALSE(PlayerDataFromJson(c.text, data, reason));
    EXPECT_NE(reason.find(c.reasonNames), std::string::npos) << "reason: " << reason;
    // A rejected text leaves the record as it was.
    EXPECT_EQ(data, kept);
  }
}

}  // namespace
