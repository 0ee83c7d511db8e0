/*
 * Checks the JSON reader and writer of the player record against each other and against fixed
 * texts. PlayerDataToJson turns a record into text, PlayerDataFromJson fills a record from text
 * and reports whether it was accepted, why not, and which values it had to clamp, and
 * DescribeClamped turns that list into one line. The tests fix the exact bytes written, then the
 * round trip from record to text and back, then missing fields, range ends, rejected texts,
 * clamped values and members the record does not know. Most cases are table rows run by one loop,
 * with SCOPED_TRACE naming the failing row. The helpers build default records and texts, so many
 * expectations depend on a default track being written exactly as kTrack spells it.
 */
#include "game/player_data_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/player_data.h"

namespace {

// The texts in the tables spell these ends out as 2147483647 and -2147483648, so the expectations
// hold only where int has 32 bits.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// A default track, and a record with one, as the writer lays them out.
const std::string kTrack = R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110})";

// Pastes both arguments into the text unquoted and unchecked, which lets a row store numbers no
// int could hold, such as 2147483648. The same helper builds the expected text, so a row differs
// only in the value under test.
std::string Record(const std::string& money, const std::string& track = kTrack) {
  return R"({"money":)" + money + R"(,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[)" + track +
         R"(],"allLevelComplete":false})";
}

// Gives default tracks and leaves the other fields at their defaults. The count must not be
// negative, since the cast would turn it into a huge size.
PlayerData RecordWithTracks(int tracks) {
  PlayerData data;
  data.playerUpgradeData.assign(static_cast<std::size_t>(tracks), PlayerUpgradeData{});
  return data;
}

// Reads a text that must be accepted with no value clamped, so each caller checks both without
// saying so. The checks are EXPECT rather than ASSERT because ASSERT returns without a value and
// cannot be used in a function that returns a record. After a failure the test therefore goes on
// with the record as it stands.
PlayerData Read(const std::string& text) {
  PlayerData data;
  const PlayerDataReadResult read = PlayerDataFromJson(text, data);
  EXPECT_TRUE(read.accepted) << text << ": " << read.reason;
  EXPECT_EQ(DescribeClamped(read.clamped), "") << text;
  return data;
}

// Compares whole strings, so the order of members, the absence of spaces and the form of numbers
// are all part of the format. A zero step is written 0.0, not 0, and an empty track list is still
// written as [].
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
  // The values in braces follow the order costMultiply, stepUpgrade, upgradeLevel, upgradeCost.
  // Reordering the fields of the struct would change what this and the other braced tracks mean.
  // The step 0.5 is exact in binary, so rounding plays no part here.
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
    // Upgrades add up on the same track, so the second round expects 0.04. The level and cost are
    // taken from the track after the purchase, which leaves the text of the step as the only
    // number this test fixes by hand.
    data.playerUpgradeData[0].Upgrade();
    const PlayerUpgradeData& track = data.playerUpgradeData[0];
    const std::string expected =
        R"({"money":0,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[{"costMultiply":)" +
        std::to_string(track.costMultiply) + R"(,"stepUpgrade":)" + step + R"(,"upgradeLevel":)" +
        std::to_string(track.upgradeLevel) + R"(,"upgradeCost":)" + std::to_string(track.upgradeCost) +
        R"(}],"allLevelComplete":false})";
    EXPECT_EQ(PlayerDataToJson(data), expected);
  }
}

// Takes records through text and back and asks for equality in both directions: the record read
// equals the one written, and its text equals the first text. The second check would also catch a
// difference that record comparison does not see, such as minus zero against zero.
TEST(PlayerDataJsonTest, ReadsBackWhatItWrote) {
  std::vector<PlayerData> records;
  records.push_back(PlayerData{});
  records.push_back(RecordWithTracks(3));

  PlayerData bought = RecordWithTracks(3);
  bought.money = 777;
  // The first track gets 25 upgrades, the third 3 and the middle one none, so tracks that were
  // swapped, dropped or merged would show up as a difference.
  for (int i = 0; i < 25; ++i) bought.playerUpgradeData[0].Upgrade();
  for (int i = 0; i < 3; ++i) bought.playerUpgradeData[2].Upgrade();
  records.push_back(bought);

  PlayerData extremes = RecordWithTracks(1);
  extremes.money = kIntMax;
  extremes.equippedHatID = kIntMin;
  extremes.equippedWeaponID = kIntMax;
  // Values at the top of the int range must come back without a clamp, because Read fails if one
  // is reported. 1e30 is far below the largest float, so the step is in range too.
  extremes.playerUpgradeData[0] = PlayerUpgradeData{kIntMax, 1e30f, kIntMax, kIntMax};
  extremes.allLevelComplete = true;
  records.push_back(extremes);

  // The one float whose text, read as a double and rounded again, comes back as its neighbour.
  PlayerData roundedTwice = RecordWithTracks(1);
  // Shortest float digits parsed to a double and then narrowed would fail the equality below for
  // this value. The reader and writer have to agree on a way that avoids the double rounding.
  roundedTwice.playerUpgradeData[0].stepUpgrade = 7.038531e-26f;
  records.push_back(roundedTwice);

  for (const PlayerData& record : records) {
    const std::string text = PlayerDataToJson(record);
    SCOPED_TRACE(text);
    EXPECT_EQ(Read(text), record);
    // Writing what was read gives the same text again.
    EXPECT_EQ(PlayerDataToJson(Read(text)), text);
  }
}

// Each upgrade builds on the float left by the one before, so rounding errors gather and the steps
// stop being tidy decimals. Sixty of them try many such values. ASSERT stops at the first purchase
// that fails, as later ones would add little.
TEST(PlayerDataJsonTest, EveryUpgradeStepSurvivesTheText) {
  PlayerData data = RecordWithTracks(1);
  for (int purchase = 1; purchase <= 60; ++purchase) {
    data.playerUpgradeData[0].Upgrade();
    SCOPED_TRACE(purchase);
    // Exact float equality: the text must hold the float, not a rounded neighbour.
    ASSERT_EQ(Read(PlayerDataToJson(data)).playerUpgradeData[0].stepUpgrade, data.playerUpgradeData[0].stepUpgrade);
  }
}

// A missing member is not an error, at the top level or inside a track. It takes the default, so
// the expected records start from defaults and set only what the text names.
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
  PlayerData moneyAndOthers = money;
  // The first number of an unknown member is its place among all members of the text, known ones
  // included, counted from zero. In the text below, money is 0, skin 1, playerUpgradeData 2 and
  // extra 3. The value is kept as JSON text, so a string keeps its quotes.
  moneyAndOthers.unknownMembers = {{1, "skin", R"("gold")"}, {3, "extra", "[1,2]"}};
  PlayerData partialTrack = RecordWithTracks(1);
  // Only the level and step are in the text, so the track must still show the default multiplier
  // of 20 and cost of 110.
  partialTrack.playerUpgradeData[0].upgradeLevel = 4;
  partialTrack.playerUpgradeData[0].stepUpgrade = 0.25f;

  const Case cases[] = {
      {"{}", PlayerData{}},
      {R"({"money":7})", money},
      {R"({"allLevelComplete":true,"equippedWeaponID":2})", flags},
      {R"({"playerUpgradeData":[{}]})", oneTrack},
      {R"({"playerUpgradeData":[{"upgradeLevel":4,"stepUpgrade":0.25}]})", partialTrack},
      {R"({"money":7,"skin":"gold","playerUpgradeData":[],"extra":[1,2]})", moneyAndOthers},
      {" \n{ \"money\" : 7 }\n", money},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Whatever the target held before, a field missing from the text takes the record's default.
    PlayerData data;
    // Each field is set to something other than its default, so a reader that only overwrote what
    // it found would fail. For the text {} the track set here must vanish, since the default
    // record has no tracks.
    data.money = 99;
    data.equippedHatID = 3;
    data.playerUpgradeData = {PlayerUpgradeData{50, 0.3f, 9, 900}};
    data.allLevelComplete = true;
    const PlayerDataReadResult read = PlayerDataFromJson(c.text, data);
    ASSERT_TRUE(read.accepted) << read.reason;
    EXPECT_EQ(data, c.expected);
  }
}

// The ends of the ranges are themselves allowed, and Read confirms that none of them is reported
// as clamped. IDs may be negative, a cost may be 0 and a level may be as low as 1. The step is
// given as the integer 0, which a float field accepts.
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

// Sets apart what is refused from what is clamped: a wrong type or unreadable text rejects the
// whole record, while a number out of range does not. A null field counts as a wrong type, not as
// missing. 1e39 is too big for a float but is still a number to clamp, whereas 1e400 does not even
// fit a double and is refused as JSON.
TEST(PlayerDataJsonTest, RejectsUnreadableTextsWithAReason) {
  struct Case {
    std::string text;
    // A word the reason must hold.
    const char* reasonNames;
  };
  // The last two rows are balanced and would otherwise parse, so only the depth limit can refuse
  // them. In the first, 64 lists inside the object make 65 levels. The final row is a list, yet
  // its reason must be the depth and not the missing object.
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
      // Floats that are not numbers or do not fit.
      {R"({"playerUpgradeData":[{"stepUpgrade":NaN}]})", "JSON"},
      {R"({"playerUpgradeData":[{"stepUpgrade":nan}]})", "JSON"},
      {R"({"playerUpgradeData":[{"stepUpgrade":Infinity}]})", "JSON"},
      {R"({"playerUpgradeData":[{"stepUpgrade":-Infinity}]})", "JSON"},
      {R"({"playerUpgradeData":[{"stepUpgrade":1e400}]})", "JSON"},
      {R"({"money":1e400})", "JSON"},
      // Deeper than any record nests.
      {R"({"deep":)" + std::string(64, '[') + std::string(64, ']') + "}", "nests deeper"},
      {std::string(100000, '[') + std::string(100000, ']'), "nests deeper"},
  };
  // Two tracks and some money make this record differ from a default one, so resetting the target
  // on failure would be noticed. Rows such as [{},[]], where a good track comes before a bad one,
  // show that nothing read before the error may reach the target.
  PlayerData kept = RecordWithTracks(2);
  kept.money = 42;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlayerData data = kept;
    const PlayerDataReadResult read = PlayerDataFromJson(c.text, data);
    EXPECT_FALSE(read.accepted);
    EXPECT_NE(read.reason.find(c.reasonNames), std::string::npos) << "reason: " << read.reason;
    // A refused text changes no value, so it must not report any as clamped either.
    EXPECT_TRUE(read.clamped.empty());
    // A rejected text leaves the record as it was.
    EXPECT_EQ(data, kept);
  }
}

TEST(PlayerDataJsonTest, ReadWrittenAndReadAgainOnlyTheClampedValuesChange) {
  struct Case {
    const char* what;
    std::string stored;
    std::string written;
    // The clamped fields as the log names them; empty: none.
    std::string clamped;
  };
  // With the object around them, 63 lists make 64 levels, the deepest text accepted. One list more
  // is refused in the test above.
  const std::string deepest = std::string(63, '[') + std::string(63, ']');
  // How a number is held decides what the log shows. 18446744073709551615 fits 64 unsigned bits
  // and is logged digit for digit; one more is held as a double and logged as
  // 1.8446744073709552e+19. A step of -1e-50 must be judged before it becomes a float, because it
  // would then be minus zero, which is not below zero, and the clamp would go unreported. When a
  // name comes twice, the first place and the last value win: a:1, money:5, a:[2] is written as
  // a:[2], money:5.
  const Case cases[] = {
      // Money: any 32-bit number is a game's own (spending has no lower bound); past it, the nearest end.
      {"money below zero", Record("-5"), Record("-5"), ""},
      {"money at the lowest", Record("-2147483648"), Record("-2147483648"), ""},
      {"money one past the range", Record("2147483648"), Record("2147483647"), "money 2147483648 -> 2147483647"},
      {"money at 2^53", Record("9007199254740992"), Record("2147483647"), "money 9007199254740992 -> 2147483647"},
      {"money at the largest 64 bits hold", Record("18446744073709551615"), Record("2147483647"),
       "money 18446744073709551615 -> 2147483647"},
      {"money past 64 bits", Record("18446744073709551616"), Record("2147483647"),
       "money 1.8446744073709552e+19 -> 2147483647"},
      {"money far past, as an exponent", Record("1e39"), Record("2147483647"), "money 1e+39 -> 2147483647"},
      {"money one below the range", Record("-2147483649"), Record("-2147483648"), "money -2147483649 -> -2147483648"},
      {"money as a whole number with an exponent", Record("1e3"), Record("1000"), ""},
      {"the IDs past both ends",
       R"({"money":0,"equippedHatID":2147483648,"equippedWeaponID":-2147483649,"playerUpgradeData":[],"allLevelComplete":false})",
       R"({"money":0,"equippedHatID":2147483647,"equippedWeaponID":-2147483648,"playerUpgradeData":[],"allLevelComplete":false})",
       "equippedHatID 2147483648 -> 2147483647, equippedWeaponID -2147483649 -> -2147483648"},
      // A track: a level of at least 1, costs of at least 0, a step from 0 to the largest float.
      {"upgrade level 0", Record("0", R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":0,"upgradeCost":110})"),
       Record("0"), "playerUpgradeData[0].upgradeLevel 0 -> 1"},
      {"upgrade level below zero",
       Record("0", R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":-4,"upgradeCost":110})"), Record("0"),
       "playerUpgradeData[0].upgradeLevel -4 -> 1"},
      {"negative costs", Record("0", R"({"costMultiply":-1,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":-110})"),
       Record("0", R"({"costMultiply":0,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":0})"),
       "playerUpgradeData[0].costMultiply -1 -> 0, playerUpgradeData[0].upgradeCost -110 -> 0"},
      {"costs past the range",
       Record("0", R"({"costMultiply":9999999999,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":2147483648})"),
       Record("0", R"({"costMultiply":2147483647,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":2147483647})"),
       "playerUpgradeData[0].costMultiply 9999999999 -> 2147483647, "
       "playerUpgradeData[0].upgradeCost 2147483648 -> 2147483647"},
      {"a negative step", Record("0", R"({"costMultiply":20,"stepUpgrade":-0.02,"upgradeLevel":1,"upgradeCost":110})"),
       Record("0"), "playerUpgradeData[0].stepUpgrade -0.02 -> 0.0"},
      {"a negative step too small for a float",
       Record("0", R"({"costMultiply":20,"stepUpgrade":-1e-50,"upgradeLevel":1,"upgradeCost":110})"), Record("0"),
       "playerUpgradeData[0].stepUpgrade -1e-50 -> 0.0"},
      {"a step past the largest float",
       Record("0", R"({"costMultiply":20,"stepUpgrade":1e39,"upgradeLevel":1,"upgradeCost":110})"),
       Record("0", R"({"costMultiply":20,"stepUpgrade":3.4028235e+38,"upgradeLevel":1,"upgradeCost":110})"),
       "playerUpgradeData[0].stepUpgrade 1e+39 -> 3.4028235e+38"},
      // The largest float's text is a little more than the float itself, and still the float.
      {"the step at the largest float",
       Record("0", R"({"costMultiply":20,"stepUpgrade":3.4028235e+38,"upgradeLevel":1,"upgradeCost":110})"),
       Record("0", R"({"costMultiply":20,"stepUpgrade":3.4028235e+38,"upgradeLevel":1,"upgradeCost":110})"), ""},
      {"later tracks are named by their place", R"({"playerUpgradeData":[{},{"upgradeLevel":0},{"stepUpgrade":-1}]})",
       R"({"money":0,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[)" + kTrack + "," + kTrack + "," +
           kTrack + R"(],"allLevelComplete":false})",
       "playerUpgradeData[1].upgradeLevel 0 -> 1, playerUpgradeData[2].stepUpgrade -1 -> 0.0"},
      // Members a later version added, of any kind, stay where they were.
      {"a number between known members",
       R"({"money":5,"gems":12,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false})",
       R"({"money":5,"gems":12,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false})",
       ""},
      {"a text at the end and a number first",
       R"({"version":3,"money":5,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false,"skin":"gold"})",
       R"({"version":3,"money":5,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false,"skin":"gold"})",
       ""},
      {"nested objects and lists",
       R"({"money":5,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"pets":{"cat":{"lives":[9,8,{"x":null}]},"dog":{}},"allLevelComplete":true,"history":[[1,2],[],[3,[4,5.25]]]})",
       R"({"money":5,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"pets":{"cat":{"lives":[9,8,{"x":null}]},"dog":{}},"allLevelComplete":true,"history":[[1,2],[],[3,[4,5.25]]]})",
       ""},
      {"inside tracks",
       R"({"money":5,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[{"costMultiply":20,"boost":{"kind":"x","by":[1,2]},"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110,"tier":[true,false]},{"new":"first","costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110}],"allLevelComplete":false})",
       R"({"money":5,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[{"costMultiply":20,"boost":{"kind":"x","by":[1,2]},"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110,"tier":[true,false]},{"new":"first","costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110}],"allLevelComplete":false})",
       ""},
      // Kept as JSON writes them: numbers past a float's range or digits, whole, without spaces.
      {"numbers a float would not hold",
       R"({"money":5,"ratio":1e300,"precise":0.1234567890123,"big":18446744073709551615,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false})",
       R"({"money":5,"ratio":1e+300,"precise":0.1234567890123,"big":18446744073709551615,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false})",
       ""},
      {"spaces and escapes", " { \"money\" : 5 , \"gems\" : [ 1 , 2.50 ] , \"n\\u00e4me\" : \"\u00fc\\n\\u0001\" } ",
       "{\"money\":5,\"gems\":[1,2.5],\"n\u00e4me\":\"\u00fc\\n\\u0001\",\"equippedHatID\":0,\"equippedWeaponID\":0,"
       "\"playerUpgradeData\":[],\"allLevelComplete\":false}",
       ""},
      {"only unknown members", R"({"skin":"gold"})",
       R"({"skin":"gold","money":0,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false})",
       ""},
      {"known members out of order", R"({"allLevelComplete":true,"x":1,"money":5})",
       R"({"money":5,"x":1,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":true})",
       ""},
      {"a name given twice", R"({"a":1,"money":5,"a":[2]})",
       R"({"a":[2],"money":5,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false})",
       ""},
      {"nested as deep as a record may", R"({"deep":)" + deepest + "}",
       R"({"deep":)" + deepest +
           R"(,"money":0,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false})",
       ""},
      {"clamped values beside unknown members",
       R"({"money":-2147483649,"gems":[1,{"x":2}],"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[{"costMultiply":20,"boost":"x","stepUpgrade":1e39,"upgradeLevel":0,"upgradeCost":110}],"allLevelComplete":false,"skin":{"hue":3}})",
       R"({"money":-2147483648,"gems":[1,{"x":2}],"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[{"costMultiply":20,"boost":"x","stepUpgrade":3.4028235e+38,"upgradeLevel":1,"upgradeCost":110}],"allLevelComplete":false,"skin":{"hue":3}})",
       "money -2147483649 -> -2147483648, playerUpgradeData[0].stepUpgrade 1e+39 -> 3.4028235e+38, "
       "playerUpgradeData[0].upgradeLevel 0 -> 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData read;
    const PlayerDataReadResult first = PlayerDataFromJson(c.stored, read);
    // ASSERT ends the test here, since the checks below mean nothing for a refused text.
    ASSERT_TRUE(first.accepted) << first.reason;
    EXPECT_EQ(DescribeClamped(first.clamped), c.clamped);
    const std::string written = PlayerDataToJson(read);
    EXPECT_EQ(written, c.written);

    // A new record makes sure that the second result comes from the written text alone and not
    // from what the first read left behind.
    PlayerData again;
    const PlayerDataReadResult second = PlayerDataFromJson(written, again);
    ASSERT_TRUE(second.accepted) << second.reason;
    // A clamped value must itself lie in range. Were it written as something just past the limit,
    // as the largest float's text could be taken to be, each load would report it again.
    EXPECT_TRUE(second.clamped.empty()) << DescribeClamped(second.clamped);
    EXPECT_EQ(again, read);
    EXPECT_EQ(PlayerDataToJson(again), written);
  }
}

// Sets the places by hand instead of reading them, which allows places no text of this size could
// give.
TEST(PlayerDataJsonTest, UnknownMembersKeepTheirPlacesAmongTheKnownOnes) {
  PlayerData data;
  data.money = 5;
  data.playerUpgradeData = {PlayerUpgradeData{}};
  // Places count the members written so far, known and unknown. In the track, first takes 0,
  // costMultiply 1 and middle 2, after which the known fields go on. Place 9 is never reached by
  // the seven members, so past comes last.
  data.playerUpgradeData[0].unknownMembers = {{0, "first", "1"}, {2, "middle", "[]"}, {9, "past", "{}"}};
  // A record of fewer members than a position keeps the member last.
  data.unknownMembers = {{1, "a", "true"}, {2, "b", "null"}, {40, "z", R"("end")"}};
  EXPECT_EQ(
      PlayerDataToJson(data),
      R"({"money":5,"a":true,"b":null,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[{"first":1,"costMultiply":20,"middle":[],"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110,"past":{}}],"allLevelComplete":false,"z":"end"})");
  // They take part in comparisons: a record without them is another record.
  PlayerData without = data;
  // Only the track's own unknown members are removed, so the comparison has to look inside the
  // tracks to see a difference.
  without.playerUpgradeData[0].unknownMembers.clear();
  EXPECT_NE(without, data);
}

}  // namespace
