/*
 * Checks the game's state object from outside: a test prepares a key-value store, starts the scene
 * on it, steps frames, then compares the level, record, upgrade panels, block count, log and
 * haptic events with the expected result. The record is read or changed only after at least one
 * frame. Level number, level coins, events and the vibration switch are static, so tests set them
 * after the scene has started unless they check the reset itself. Scenes on a store local to a
 * test are ended before that store is destroyed, except where the process is killed on purpose.
 */
#include "game/static_manager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/memory_store.h"
#include "engine/sqlite_store.h"
#include "engine/ui/label.h"
#include "game/game_controller.h"
#include "game/game_status.h"
#include "game/generate_manager.h"
#include "game/player_data.h"
#include "game/player_data_json.h"
#include "game/tower_size.h"
#include "game_scene_fixture.h"
#include "presentation/settings_screen.h"
#include "scene/game_scene.h"
#include "support/temp_directory.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kSceneTracks = 3;  // upgrade panels of the menu

std::vector<PlayerUpgradeData> DefaultTracks(int count) {
  // A default track is at level 1 with a cost of 110, as the JSON expected in the save test shows.
  return std::vector<PlayerUpgradeData>(static_cast<std::size_t>(count), PlayerUpgradeData{});
}

// A record unlike the scene's, to tell which one is in use.
PlayerData BoughtRecord() {
  PlayerData data;
  data.money = 321;
  data.equippedHatID = 2;
  data.equippedWeaponID = 4;
  data.playerUpgradeData = DefaultTracks(kSceneTracks);
  data.playerUpgradeData[0].Upgrade();
  // The tracks end up at levels 2, 1 and 4, all different, so a swapped or skipped track shows in
  // a comparison.
  for (int i = 0; i < 3; ++i) data.playerUpgradeData[2].Upgrade();
  data.allLevelComplete = true;
  return data;
}

// A store that kills the process as it is about to write one key, as a crash in the middle of
// a save would; everything else goes to the store it wraps.
class DyingStore : public Engine::KeyValueStore {
 public:
  // Keeps a reference to the wrapped store, which must therefore outlive this object.
  DyingStore(Engine::KeyValueStore& inner, std::string dyingKey) : inner_(inner), dyingKey_(std::move(dyingKey)) {}

  bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override {
    return inner_.GetInt(key, defaultValue);
  }
  void SetInt(const std::string& key, std::int32_t value) override {
    DieAt(key);
    inner_.SetInt(key, value);
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    return inner_.GetString(key, defaultValue);
  }
  void SetString(const std::string& key, const std::string& value) override {
    DieAt(key);
    inner_.SetString(key, value);
  }
  void DeleteKey(const std::string& key) override {
    DieAt(key);
    inner_.DeleteKey(key);
  }
  // The batch runs inside the wrapped store's own grouping, while writes made on this object still
  // pass DieAt, so the kill can fall between two writes of one group.
  bool WriteTogether(const std::function<void()>& writes) override { return inner_.WriteTogether(writes); }

 private:
  void DieAt(const std::string& key) const {
    // SIGKILL can't be caught or handled: no destructor runs and nothing is rolled back or flushed
    // by this process, so only what the file already holds counts.
    if (key == dyingKey_) std::raise(SIGKILL);
  }

  Engine::KeyValueStore& inner_;
  std::string dyingKey_;
};

class StaticManagerTest : public GameSceneTest {
 protected:
  // Tracks beyond the panels are ignored, but the list must hold at least kSceneTracks entries
  // because it is indexed without a check. A wrong panel count leaves only this helper, and the
  // calling test goes on.
  void ExpectPanels(const std::vector<PlayerUpgradeData>& tracks) {
    const auto& panels = Screens().upgradePanels;
    ASSERT_EQ(panels.size(), static_cast<std::size_t>(kSceneTracks));
    for (std::size_t i = 0; i < panels.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(panels[i].cost->Text(), std::to_string(tracks[i].upgradeCost));
      EXPECT_EQ(panels[i].level->Text(), "LVL " + std::to_string(tracks[i].upgradeLevel));
    }
  }
};

TEST_F(StaticManagerTest, FreshInstallationStartsOnLevelZeroWithTheScenesRecord) {
  StartScene();
  // Checked before the first frame and again after it, since the start-up that reads the store
  // must not change the level when the store is empty.
  EXPECT_EQ(StaticManager::levelID, 0);
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  StepFrames(1);
  EXPECT_EQ(StaticManager::levelID, 0);
  ASSERT_TRUE(State().playerData);
  // The whole record is compared with one built on the spot, so a wrong value in a field not named
  // here fails too.
  EXPECT_EQ(*State().playerData, [] {
    PlayerData record;
    record.playerUpgradeData = DefaultTracks(kSceneTracks);
    return record;
  }());
  ExpectPanels(State().playerData->playerUpgradeData);
  EXPECT_EQ(FindComponentOn<Engine::UI::Label>("Level Label")->Text(), "Level 0");
  // Nothing is written until the first save.
  EXPECT_FALSE(store.HasKey("LevelID"));
  EXPECT_FALSE(store.HasKey("PlayerData"));
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StaticManagerTest, TheFirstTowerStandsThreeTenthsOfASecondAfterStart) {
  StartScene();
  StepFrames(30);  // 0.25 s
  EXPECT_EQ(BlockCount(), 0);
  // kFramesToFirstTower counts from the start of the scene, so the 30 frames already stepped are
  // taken off.
  StepFrames(kFramesToFirstTower - 30);
  EXPECT_EQ(BlockCount(), 25);
  EXPECT_EQ(Generator().CurrTypeColorLayer, TypeColorLayer::Multy);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StaticManagerTest, TheStoredLevelDecidesTheTower) {
  struct Case {
    int storedLevel;
    int blocks;
    TypeColorLayer type;
  };
  // Blocks are 5 × level + 25, so level 3 gives 40 and level 10 gives 75. Level 1 is the one row
  // with a single-colour type.
  const Case cases[] = {{0, 25, TypeColorLayer::Multy},
                        {1, 30, TypeColorLayer::Single},
                        {2, 35, TypeColorLayer::Multy},
                        {3, 40, TypeColorLayer::Multy},
                        {10, 75, TypeColorLayer::Multy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedLevel);
    // Each round overwrites the same key, and the scene started next reads the new level.
    store.SetInt("LevelID", c.storedLevel);
    StartAndBuildTower();
    EXPECT_EQ(StaticManager::levelID, c.storedLevel);
    EXPECT_EQ(FindComponentOn<Engine::UI::Label>("Level Label")->Text(), "Level " + std::to_string(c.storedLevel));
    EXPECT_EQ(BlockCount(), c.blocks);
    EXPECT_EQ(Generator().CurrTypeColorLayer, c.type);
  }
}

TEST_F(StaticManagerTest, DebugModeStartsOnTheDebugLevelAndLeavesTheStoreAlone) {
  struct Case {
    bool levelStored;
    int storedLevel;
  };
  // A missing key and a stored 0 are separate cases: both read as level 0 in normal play, but the
  // check that the store is untouched must tell them apart.
  const Case cases[] = {{false, 0}, {true, 0}, {true, 2}, {true, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levelStored << " " << c.storedLevel);
    Engine::MemoryStore debugStore;
    if (c.levelStored) debugStore.SetInt("LevelID", c.storedLevel);
    StartSceneOn(debugStore, AtDebugLevel(7));
    // Set at creation, before anything starts.
    EXPECT_EQ(StaticManager::levelID, 7);
    StepFrames(kFramesToFirstTower);
    EXPECT_EQ(StaticManager::levelID, 7);
    // The debug level drives the tower as well as the number: 5 × 7 + 25 = 60 blocks, whatever
    // level is stored.
    EXPECT_EQ(BlockCount(), 5 * 7 + 25);
    EXPECT_EQ(debugStore.HasKey("LevelID"), c.levelStored);
    // The default of -1 is no stored level of these cases, so a key written with 0 can't pass for
    // a missing one.
    EXPECT_EQ(debugStore.GetInt("LevelID", -1), c.levelStored ? c.storedLevel : -1);
    // The scene runs on debugStore, which is destroyed at the end of the round, so the scene has
    // to end first.
    EndScene();
  }
}

TEST_F(StaticManagerTest, SaveWritesTheLevelTheLogLineAndTheRecord) {
  store.SetInt("LevelID", 3);
  StartScene();
  StepFrames(1);
  // Stops here if the stored level was not taken over, because the checks below would then say
  // nothing about saving.
  ASSERT_EQ(StaticManager::levelID, 3);
  State().playerData->money = 250;
  State().playerData->playerUpgradeData[1].Upgrade();
  // Drops the lines logged during start-up, so that the count of one below covers the save alone.
  log.Clear();

  State().SavePlayerData();

  EXPECT_EQ(store.GetInt("LevelID", -1), 3);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].message, "Save3");
  EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Info);
  // Compares the exact text, which pins field order and number format along with the values. The
  // one upgraded track goes from a step in cost of 20 to 23, and its cost from 110 to 110 + 23 =
  // 133; its neighbours keep the defaults.
  EXPECT_EQ(store.GetString("PlayerData"),
            R"({"money":250,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[)"
            R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110},)"
            R"({"costMultiply":23,"stepUpgrade":0.02,"upgradeLevel":2,"upgradeCost":133},)"
            R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110}],)"
            R"("allLevelComplete":false})");
}

TEST_F(StaticManagerTest, SaveWritesTheLevelReachedInPlay) {
  StartScene();
  StepFrames(1);
  // The last value shows that the largest level is written and logged whole, without wrapping
  // round.
  for (int level : {0, 1, 41, kIntMax}) {
    SCOPED_TRACE(level);
    // A save takes the level from this static at the moment of the call, not from what was read at
    // start-up.
    StaticManager::levelID = level;
    log.Clear();
    State().SavePlayerData();
    EXPECT_EQ(store.GetInt("LevelID", -1), level);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Save" + std::to_string(level)});
  }
}

TEST_F(StaticManagerTest, ASecondSceneOnTheSameStoreReadsBackTheSave) {
  StartScene();
  StepFrames(1);
  // Kept as a separate copy, since the record in the scene goes away with the first scene.
  const PlayerData saved = BoughtRecord();
  *State().playerData = saved;
  StaticManager::levelID = 3;
  State().SavePlayerData();
  EndScene();

  StartAndBuildTower();
  EXPECT_EQ(StaticManager::levelID, 3);
  EXPECT_EQ(*State().playerData, saved);
  ExpectPanels(saved.playerUpgradeData);
  // Level 3 gives 5 × 3 + 25 = 40 blocks, so the level read back also reached the generator.
  EXPECT_EQ(BlockCount(), 40);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StaticManagerTest, TheSaveSurvivesReopeningTheStoreFile) {
  // Declared before the stores so that it is destroyed after them, when the file is closed.
  TempDirectory directory;
  const auto file = directory.Path() / "huedrop.db";
  const PlayerData saved = BoughtRecord();
  {
    // The inner block closes this store before the file is opened again, so the second store can
    // find only what reached the file.
    Engine::SqliteStore fileStore(file);
    StartSceneOn(fileStore);
    StepFrames(1);
    *State().playerData = saved;
    StaticManager::levelID = 3;
    State().SavePlayerData();
    // Ends the scene while the store it runs on still exists.
    EndScene();
  }
  Engine::SqliteStore reopened(file);
  StartSceneOn(reopened);
  StepFrames(kFramesToFirstTower);
  EXPECT_EQ(StaticManager::levelID, 3);
  EXPECT_EQ(*State().playerData, saved);
  EXPECT_EQ(BlockCount(), 40);
  EndScene();
}

using StaticManagerDeathTest = StaticManagerTest;

// A save writes two keys, and a kill between them must not leave a new level beside an old record.
// Each save runs in a child process that dies, and the parent then reads the file, the one thing
// the two share. The suite name ends in DeathTest, which makes GoogleTest run it ahead of the
// other suites.
TEST_F(StaticManagerDeathTest, AKillInTheMiddleOfASaveLeavesTheEarlierSaveWhole) {
  TempDirectory directory;
  const auto file = directory.Path() / "huedrop.db";
  const PlayerData earlier = BoughtRecord();
  {
    Engine::SqliteStore fileStore(file);
    fileStore.SetInt("LevelID", 3);
    fileStore.SetString("PlayerData", PlayerDataToJson(earlier));
  }
  // The claim of a win: the next level and the record with the win's coins.
  const auto saveDyingAt = [&](const std::string& key) {
    // The store is opened in the child, so the parent holds no open connection to the file while
    // the save is under way.
    Engine::SqliteStore fileStore(file);
    DyingStore dying(fileStore, key);
    StartSceneOn(dying);
    StepFrames(1);
    StaticManager::levelID = 4;
    // The new save would hold level 4 and 321 + 500 = 821 coins, so any part of it that got
    // through differs from the earlier 3 and 321.
    State().playerData->money += 500;
    State().SavePlayerData();
  };
  // Both keys are tried, so whichever is written second, one round dies with the first write
  // already made inside the group, and that write has to be dropped.
  for (const char* key : {"LevelID", "PlayerData"}) {
    SCOPED_TRACE(key);
    // The child must end by this very signal. If the save never wrote the key, the child would
    // return normally and the check would fail.
    EXPECT_EXIT(saveDyingAt(key), testing::KilledBySignal(SIGKILL), "");
    Engine::SqliteStore reopened(file);
    EXPECT_EQ(reopened.GetInt("LevelID", -1), 3);
    EXPECT_EQ(reopened.GetString("PlayerData"), PlayerDataToJson(earlier));
  }
}

TEST_F(StaticManagerTest, AStoredRecordReplacesTheScenesRecord) {
  const PlayerData stored = BoughtRecord();
  store.SetString("PlayerData", PlayerDataToJson(stored));
  StartScene();
  StepFrames(1);
  EXPECT_EQ(*State().playerData, stored);
  ExpectPanels(stored.playerUpgradeData);
  // Reading is not writing.
  EXPECT_EQ(store.GetString("PlayerData"), PlayerDataToJson(stored));
  // A save writes the level along with the record, so its absence shows that start-up saved
  // nothing.
  EXPECT_FALSE(store.HasKey("LevelID"));
}

TEST_F(StaticManagerTest, ValueChangedPulsesOnlyWhenSomeoneListens) {
  struct Case {
    int subscribers;
    bool vibrationOn;
    int expectedPulses;
  };
  // Two subscribers still give one pulse: the pulse belongs to the event, not to each listener.
  // With vibration off the listeners are called all the same.
  const Case cases[] = {{0, true, 0}, {1, true, 1}, {2, true, 1}, {1, false, 0}, {0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.subscribers << " subscribers, vibration " << c.vibrationOn);
    StartScene();
    StepFrames(1);
    haptics.Clear();
    StaticManager::onValueChange.Clear();  // the scene's money counters listen too
    int calls = 0;
    // The address of each element identifies a subscriber. The vector gets its full size up front,
    // because growing it later could move the elements and change those addresses.
    std::vector<int> keys(static_cast<std::size_t>(c.subscribers));
    for (int& key : keys) StaticManager::onValueChange.Subscribe(&key, [&calls] { ++calls; });
    SettingsScreen::IsActiveVibro = c.vibrationOn;

    StaticManager::ValueChanged();

    EXPECT_EQ(calls, c.subscribers);
    // Counting all events as well as the light ones catches an extra vibration of another kind.
    EXPECT_EQ(static_cast<int>(haptics.Events().size()), c.expectedPulses);
    EXPECT_EQ(haptics.PulseCount(Engine::HapticType::LightImpact), c.expectedPulses);
    EndScene();
  }
}

TEST_F(StaticManagerTest, StartUpWithoutListenersGivesNoPulse) {
  StartAndBuildTower();
  // The recorder is not cleared first, so this covers everything from scene start to the finished
  // tower.
  EXPECT_TRUE(haptics.Events().empty());
}

TEST_F(StaticManagerTest, MoneyOperationsChangeTheirCounterAndRaiseTheEvent) {
  struct Case {
    const char* what;
    int moneyBefore;
    int levelCoinsBefore;
    std::function<void()> operation;
    int moneyAfter;
    int levelCoinsAfter;
  };
  // Additions stop at the largest int: kIntMax - 5 plus 100 gives kIntMax. Subtraction has no
  // floor at zero, so 10 - 30 leaves -20. Each row also checks that the other counter stays put.
  const Case cases[] = {
      {"AddMoney", 40, 15, [] { State().AddMoney(500); }, 540, 15},
      {"AddMoney past the maximum", kIntMax - 5, 0, [] { State().AddMoney(100); }, kIntMax, 0},
      {"SubstractMoney", 540, 15, [] { State().SubstractMoney(110); }, 430, 15},
      {"SubstractMoney below zero", 10, 0, [] { State().SubstractMoney(30); }, -20, 0},
      {"AddMoneyOnLevel", 40, 15, [] { StaticManager::AddMoneyOnLevel(7); }, 40, 22},
      {"AddMoneyOnLevel past the maximum", 0, kIntMax - 1, [] { StaticManager::AddMoneyOnLevel(3); }, 0, kIntMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartScene();
    StepFrames(1);
    State().playerData->money = c.moneyBefore;
    StaticManager::moneyCollectedOnLevel = c.levelCoinsBefore;
    haptics.Clear();
    int raised = 0;
    // This listener is added beside the scene's own, which stay subscribed, and counts how often
    // one operation raises the event.
    StaticManager::onValueChange.Subscribe(&raised, [&raised] { ++raised; });

    c.operation();

    EXPECT_EQ(State().playerData->money, c.moneyAfter);
    EXPECT_EQ(StaticManager::moneyCollectedOnLevel, c.levelCoinsAfter);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(haptics.PulseCount(Engine::HapticType::LightImpact), 1);
    EndScene();
  }
}

TEST_F(StaticManagerTest, LevelCoinsStartAtZeroInEveryScene) {
  // A leftover from an earlier scene, planted before this one exists. It has to be gone once the
  // scene is started, before any frame has run.
  StaticManager::moneyCollectedOnLevel = 777;
  StartScene();
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 0);
  StepFrames(kFramesToFirstTower);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 0);
}

TEST_F(StaticManagerTest, RestartClearsOnlyTheLevelCoins) {
  store.SetInt("LevelID", 3);
  StartAndBuildTower();
  State().playerData->money = 40;
  StaticManager::moneyCollectedOnLevel = 120;
  int restarts = 0;
  // The counter shows that restarting raises the event once, besides clearing the coins.
  StaticManager::onRestart.Subscribe(&restarts, [&restarts] { ++restarts; });

  StaticManager::Restart();

  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 0);
  EXPECT_EQ(StaticManager::levelID, 3);
  EXPECT_EQ(State().playerData->money, 40);
  EXPECT_EQ(restarts, 1);
  // Without subscribers it still clears.
  StaticManager::onRestart.Clear();
  // Set to a non-zero value again, as the first restart already left 0 and a clear that didn't
  // happen would go unnoticed.
  StaticManager::moneyCollectedOnLevel = 9;
  StaticManager::Restart();
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 0);
}

TEST_F(StaticManagerTest, LoadNextLevelNeitherChangesTheLevelNorBuildsATower) {
  store.SetInt("LevelID", 2);
  StartAndBuildTower();
  // A copy, not a reference, so that a list changed or rebuilt by the call can be told from the
  // earlier one.
  const std::vector<Engine::Ref<Block>> tower = *Generator().CurrListBlocks;
  State().LoadNextLevel();
  StepFrames(1);
  EXPECT_EQ(StaticManager::levelID, 2);
  ASSERT_EQ(*Generator().CurrListBlocks, tower);
  // Two lists of empty references would also be equal, so each reference is checked to point at a
  // block.
  for (const auto& block : tower) EXPECT_TRUE(block);
}

TEST_F(StaticManagerTest, HapticOperationsMapToTheirPulses) {
  struct Case {
    const char* what;
    void (*operation)();
    Engine::HapticEvent expected;
  };
  // The selection vibration is timed, 30 ms, and is not a pulse. The type in its row only fills
  // the field and is not compared.
  const Case cases[] = {
      {"HeavyVibrate", &StaticManager::HeavyVibrate, {true, Engine::HapticType::HeavyImpact, 0}},
      {"LightVibrate", &StaticManager::LightVibrate, {true, Engine::HapticType::LightImpact, 0}},
      {"MediumVibrate", &StaticManager::MediumVibrate, {true, Engine::HapticType::MediumImpact, 0}},
      {"SuccessVibrate", &StaticManager::SuccessVibrate, {true, Engine::HapticType::Success, 0}},
      {"FailureVibrate", &StaticManager::FailureVibrate, {true, Engine::HapticType::Failure, 0}},
      {"SelectionVibrate", &StaticManager::SelectionVibrate, {false, Engine::HapticType::LightImpact, 30}},
  };
  StartScene();
  StepFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsScreen::IsActiveVibro = true;
    haptics.Clear();
    c.operation();
    ASSERT_EQ(haptics.Events().size(), 1u);
    const Engine::HapticEvent& event = haptics.Events()[0];
    EXPECT_EQ(event.isPulse, c.expected.isPulse);
    if (c.expected.isPulse) {
      EXPECT_EQ(event.type, c.expected.type);
    } else {
      EXPECT_EQ(event.milliseconds, c.expected.milliseconds);
    }

    // The same operation with the switch off must record nothing at all, neither a pulse nor a
    // timed vibration.
    SettingsScreen::IsActiveVibro = false;
    haptics.Clear();
    c.operation();
    EXPECT_TRUE(haptics.Events().empty());
  }
}

// Faults of a stored game that the game survives.

TEST_F(StaticManagerTest, AnUnreadableRecordIsKeptAsideAndTheGameGoesOn) {
  // Broken in two ways: the money is text, and the object is never closed.
  const std::string first = R"({"money":"lots")";
  const std::string second = "garbage";
  struct Case {
    std::string stored;
    const char* keptUnder;
    // Keys that must hold these texts afterwards, and one that must not exist.
    std::vector<std::pair<std::string, std::string>> backups;
    const char* absent;
  };
  // The rows build on each other through the shared store, so their order matters. The first text
  // takes the plain name, the second finds it taken and gets .2, and the last two rows find their
  // own text already kept, so .3 never appears.
  const Case cases[] = {
      {first, "PlayerData.unreadable", {{"PlayerData.unreadable", first}}, "PlayerData.unreadable.2"},
      {second,
       "PlayerData.unreadable.2",
       {{"PlayerData.unreadable", first}, {"PlayerData.unreadable.2", second}},
       "PlayerData.unreadable.3"},
      // The same texts again are not kept twice.
      {first,
       "PlayerData.unreadable",
       {{"PlayerData.unreadable", first}, {"PlayerData.unreadable.2", second}},
       "PlayerData.unreadable.3"},
      {second,
       "PlayerData.unreadable.2",
       {{"PlayerData.unreadable", first}, {"PlayerData.unreadable.2", second}},
       "PlayerData.unreadable.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store.SetString("PlayerData", c.stored);
    log.Clear();
    StartAndBuildTower();

    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"PlayerData\""), std::string::npos) << errors[0];
    // The closing quote is part of the search. Without it, PlayerData.unreadable would also match
    // a line that names PlayerData.unreadable.2.
    EXPECT_NE(errors[0].find(std::string("\"") + c.keptUnder + "\""), std::string::npos) << errors[0];
    for (const auto& [key, text] : c.backups) EXPECT_EQ(store.GetString(key, "<missing>"), text) << key;
    EXPECT_FALSE(store.HasKey(c.absent));

    PlayerData sceneRecord;
    sceneRecord.playerUpgradeData = DefaultTracks(kSceneTracks);
    // The game runs on with the scene's own record, with no value taken from the broken text.
    EXPECT_EQ(*State().playerData, sceneRecord);
    ExpectPanels(sceneRecord.playerUpgradeData);
    EXPECT_EQ(StaticManager::levelID, 0);
    EXPECT_EQ(BlockCount(), 25);
    EndScene();
  }
}

TEST_F(StaticManagerTest, ANegativeStoredLevelStartsLevelZero) {
  // Put straight into 5 × level + 25, -1 would give 20 blocks and -5 none, while five times the
  // smallest int does not fit in an int.
  for (int stored : {-1, -5, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(stored);
    store.SetInt("LevelID", stored);
    log.Clear();
    StartAndBuildTower();
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LevelID"), std::string::npos) << errors[0];
    EXPECT_EQ(StaticManager::levelID, 0);
    EXPECT_EQ(BlockCount(), 25);
    EXPECT_EQ(Generator().CurrTypeColorLayer, TypeColorLayer::Multy);
    EndScene();
  }
}

TEST_F(StaticManagerTest, AHugeStoredLevelKeepsItsNumberAndBuildsTheLargestTower) {
  store.SetInt("LevelID", kIntMax);
  StartAndBuildTower();
  EXPECT_EQ(StaticManager::levelID, kIntMax);
  // Only the tower is cut down to the limit. The level itself and its label keep the full number,
  // and no error is logged for it.
  EXPECT_EQ(BlockCount(), kMaxTowerBlocks);
  EXPECT_EQ(FindComponentOn<Engine::UI::Label>("Level Label")->Text(), "Level " + std::to_string(kIntMax));
  EXPECT_TRUE(ErrorLines().empty());
  // The run sizes still add up to the tower.
  int total = 0;
  for (const auto& run : *Generator().CurrStructureLayers) total += run->CountBlockInLayer;
  EXPECT_EQ(total, kMaxTowerBlocks);
}

TEST_F(StaticManagerTest, AStoredRecordWithFewerTracksGetsTheMissingOnes) {
  for (int storedTracks : {0, 1, 2}) {
    SCOPED_TRACE(storedTracks);
    PlayerData stored;
    stored.money = 90;
    for (int i = 0; i < storedTracks; ++i) {
      PlayerUpgradeData track;
      // Runs i + 3 times, so the stored tracks reach levels 4 and 5 and can't be confused with
      // each other or with an added default track at level 1.
      for (int k = 0; k <= i + 2; ++k) track.Upgrade();
      stored.playerUpgradeData.push_back(track);
    }
    store.SetString("PlayerData", PlayerDataToJson(stored));
    StartScene();
    StepFrames(1);

    PlayerData expected = stored;
    // Missing tracks go on the end at their defaults. The stored ones keep their places, since a
    // track's position decides which panel shows it.
    for (int i = storedTracks; i < kSceneTracks; ++i) expected.playerUpgradeData.push_back(PlayerUpgradeData{});
    EXPECT_EQ(*State().playerData, expected);
    ExpectPanels(expected.playerUpgradeData);
    EXPECT_TRUE(ErrorLines().empty());
    EndScene();
  }
}

TEST_F(StaticManagerTest, AStoredRecordWithMoreTracksThanPanelsIsKeptWhole) {
  PlayerData stored;
  for (int i = 0; i < kSceneTracks + 2; ++i) {
    PlayerUpgradeData track;
    // Track i is upgraded i times, giving levels 1 to 5. The panels show the first three, and the
    // other two must survive in the record.
    for (int k = 0; k < i; ++k) track.Upgrade();
    stored.playerUpgradeData.push_back(track);
  }
  store.SetString("PlayerData", PlayerDataToJson(stored));
  StartAndBuildTower();
  EXPECT_EQ(*State().playerData, stored);
  ExpectPanels(stored.playerUpgradeData);
  EXPECT_EQ(BlockCount(), 25);
  EXPECT_TRUE(ErrorLines().empty());

  // Fewer tracks than panels leave the other panels as they were.
  std::vector<PlayerUpgradeData> one(1);
  // Four upgrades bring this track to level 5, unlike the level 1 that the first panel shows now.
  for (int k = 0; k < 4; ++k) one[0].Upgrade();
  Screens().SetUpgradesStats(one);
  std::vector<PlayerUpgradeData> shown = stored.playerUpgradeData;
  shown[0] = one[0];
  ExpectPanels(shown);
  // An empty list is allowed and changes no panel.
  Screens().SetUpgradesStats({});
  ExpectPanels(shown);
}

TEST_F(StaticManagerTest, ASecondGameStateDestroysItself) {
  StartScene();
  StaticManager* first = &State();
  Engine::GameObject* object = scene->CreateGameObject("Second Game State");
  object->AddComponent<StaticManager>();
  // The duplicate is looked for after a full frame, which gives its removal time to take effect.
  StepFrames(1);
  EXPECT_EQ(StaticManager::instance.Get(), first);
  // The whole object is gone, not just the component on it.
  EXPECT_EQ(FindObject("Second Game State"), nullptr);
}

}  // namespace
