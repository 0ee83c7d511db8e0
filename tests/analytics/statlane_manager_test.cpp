// The analytics manager: stored counters, the figures of each start, its log lines, its events and
// what the publisher SDK is told.

#include "analytics/statlane_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_sdks.h"
#include "analytics/dont_destroy_on_load.h"
#include "analytics/level_length_timer.h"
#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/log_capture.h"
#include "engine/memory_store.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "recording_sdks.h"

namespace {

using Vantor::Scripts::Statlane::DontDestroyOnLoad;
using Vantor::Scripts::Statlane::LevelLengthTimer;
using Vantor::Scripts::Statlane::StatlaneManager;

// Gives each test a fresh store and scene, fake SDKs and a log capture. The manager, the timer and
// the clock keep static state that outlives a test, so the constructor resets it, and the
// destructor clears the manager and the clock again for whatever runs next in the process.
class StatlaneManagerTest : public ::testing::Test {
 protected:
  StatlaneManagerTest() {
    StatlaneManager::ResetClassState();
    LevelLengthTimer::ResetClassState();
    DontDestroyOnLoad::ResetClassState();
    Engine::Time::Reset();
  }
  ~StatlaneManagerTest() override {
    StatlaneManager::ResetClassState();
    Engine::Time::Reset();
  }

  // The manager and its timer on one object, as the scene has them.
  void CreateManager() {
    Engine::GameObject* object = scene->CreateGameObject("Analytics");
    object->AddComponent<StatlaneManager>();
    object->AddComponent<LevelLengthTimer>();
  }

  // A new run of the application on the same store.
  void Restart() {
    // The class state is cleared but the store is kept, so counters seen after a restart can only
    // have been loaded from the store.
    StatlaneManager::ResetClassState();
    // Destroys the old scene before the new one is built; a plain assignment would build the new
    // scene while the old one was still alive.
    scene.reset();
    scene = std::make_unique<Engine::Scene>(Engine::SceneServices{store, haptics, audio});
    CreateManager();
  }

  // Calling back() on an empty list is undefined, so a test that logged nothing gets an empty
  // string and fails its comparison instead.
  std::string LastLine() const { return log.Lines().empty() ? std::string() : log.Lines().back().message; }

  // The store, haptics and audio are declared before the scene, whose initialiser uses them.
  // Members are destroyed in reverse order, so the scene goes before the services it was given.
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  std::unique_ptr<Engine::Scene> scene = std::make_unique<Engine::Scene>(Engine::SceneServices{store, haptics, audio});
  AnalyticsTest::RecordingPublisher publisher;
  AnalyticsTest::FakeFacebook facebook;
  // Declared after the two fakes it points to, so the installation is undone while they still
  // exist.
  Analytics::Sdks::Installation sdks{{.publisher = &publisher, .facebook = &facebook}};
  Engine::LogCapture log;
};

TEST_F(StatlaneManagerTest, TheFirstStartOnAFreshInstallCountsAsANewLevelAndStoresAllThreeCounters) {
  CreateManager();
  // `currentLevel` counts new levels and is 1 here, while `levelName` is the number passed in. The
  // publisher is told the passed number, "3".
  StatlaneManager::LevelStart(3, "default", "easy");
  EXPECT_EQ(LastLine(),
            "Analytics - LevelStart: currentLevel: 1 levelName: 3 totalLevelsPlayed: 1 levelLoop: 1 levelDiff: easy "
            "levelRandom: False");
  EXPECT_EQ(store.GetInt(StatlaneManager::kTotalLevelStartCounterKey), 1);
  EXPECT_EQ(store.GetInt(StatlaneManager::kLevelIncrementalNumberKey), 1);
  EXPECT_EQ(store.GetInt(StatlaneManager::kLevelPreviousNumberKey), 3);
  ASSERT_EQ(publisher.calls.size(), 1u);
  EXPECT_TRUE(publisher.calls[0].started);
  EXPECT_EQ(publisher.calls[0].level, "3");
}

TEST_F(StatlaneManagerTest, AReplayCountsAsPlayedButNotAsNewAndOnlyTheStartBeforeIsCompared) {
  CreateManager();
  // The first 5 is new, the second repeats it, 6 is new, and the last 5 is new again because it is
  // compared with the 6 just before it. That makes four starts and three new levels.
  for (int level : {5, 5, 6, 5}) StatlaneManager::LevelStart(level, "default", "easy");
  EXPECT_EQ(StatlaneManager::TotalLevelStartCounter(), 4);
  EXPECT_EQ(StatlaneManager::LevelIncrementalNumber(), 3);
  EXPECT_EQ(store.GetInt(StatlaneManager::kLevelIncrementalNumberKey), 3);
  EXPECT_EQ(store.GetInt(StatlaneManager::kLevelPreviousNumberKey), 5);
}

TEST_F(StatlaneManagerTest, CountersSurviveARestartAndAreLoadedOnlyByTheFirstManager) {
  CreateManager();
  // Level 0 must count as new on an empty store, so a missing previous number may not be taken for
  // 0. After these two starts both counters stand at 2.
  StatlaneManager::LevelStart(0, "default", "easy");
  StatlaneManager::LevelStart(1, "default", "easy");
  Restart();
  // A second manager in the same run loads nothing over the counters.
  store.SetInt(StatlaneManager::kTotalLevelStartCounterKey, 100);
  // Had this manager loaded the changed store, the next start would report 101 levels played.
  CreateManager();
  // Level 1 was also the last one started before the restart, so this is a replay: the total goes
  // from 2 to 3 and `currentLevel` stays 2.
  StatlaneManager::LevelStart(1, "default", "easy");
  EXPECT_EQ(LastLine(),
            "Analytics - LevelStart: currentLevel: 2 levelName: 1 totalLevelsPlayed: 3 levelLoop: 1 levelDiff: easy "
            "levelRandom: False");
}

TEST_F(StatlaneManagerTest, CountersStopAtTheLargestNumberInsteadOfTurningNegative) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  // Both counters start at the limit, where adding 1 to an int would overflow.
  store.SetInt(StatlaneManager::kTotalLevelStartCounterKey, kLargest);
  store.SetInt(StatlaneManager::kLevelIncrementalNumberKey, kLargest);
  CreateManager();
  // Level 7 is new on this store, so the start would raise both counters if they were not at the
  // limit.
  StatlaneManager::LevelStart(7, "default", "easy");
  EXPECT_EQ(StatlaneManager::TotalLevelStartCounter(), kLargest);
  EXPECT_EQ(StatlaneManager::LevelIncrementalNumber(), kLargest);
  EXPECT_EQ(store.GetInt(StatlaneManager::kTotalLevelStartCounterKey), kLargest);
  EXPECT_EQ(store.GetInt(StatlaneManager::kLevelIncrementalNumberKey), kLargest);
  EXPECT_EQ(LastLine(),
            "Analytics - LevelStart: currentLevel: 2147483647 levelName: 7 totalLevelsPlayed: 2147483647 levelLoop: 2 "
            "levelDiff: easy levelRandom: False");
}

TEST_F(StatlaneManagerTest, TheLoopAndRandomFiguresFollowTheUniqueCount) {
  struct Case {
    int currentLevel;
    bool randomizer;
    int loop;
    bool random;
  };
  // 10 / 10 + 1 is already the second loop.
  const Case cases[] = {
      {9, false, 1, false}, {10, false, 2, false}, {20, false, 3, false}, {10, true, 2, false}, {11, true, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentLevel);
    StatlaneManager::ResetClassState();
    // Stored one below the wanted number, because the start under test adds the last 1.
    store.SetInt(StatlaneManager::kLevelIncrementalNumberKey, c.currentLevel - 1);
    // No case starts level -1, so the start always counts as new and raises the number.
    store.SetInt(StatlaneManager::kLevelPreviousNumberKey, -1);
    Restart();
    // Set after Restart, which resets the class state.
    StatlaneManager::SetUniqueLevelsCount(10);
    StatlaneManager::SetLevelsRandomizer(c.randomizer);
    StatlaneManager::LevelStart(c.currentLevel, "default", "easy");
    EXPECT_EQ(StatlaneManager::LevelIncrementalNumber(), c.currentLevel);
    EXPECT_EQ(StatlaneManager::LevelLoop(), c.loop);
    EXPECT_EQ(StatlaneManager::LevelRandom(), c.random);
  }
}

TEST_F(StatlaneManagerTest, WithTheDefaultUniqueCountTheLoopIsOneAndNothingIsRandom) {
  CreateManager();
  StatlaneManager::SetLevelsRandomizer(true);
  // All 50 starts are new levels and the randomizer is on, yet the default unique count is still
  // not reached.
  for (int level = 0; level < 50; ++level) StatlaneManager::LevelStart(level, "default", "easy");
  EXPECT_EQ(StatlaneManager::LevelLoop(), 1);
  EXPECT_FALSE(StatlaneManager::LevelRandom());
}

TEST_F(StatlaneManagerTest, ARestartMakesTheNextStartNotRandomAndTheStartAfterComputesItAgain) {
  CreateManager();
  // With one unique level, the first start (1) is not beyond the count, but the second (2) already
  // is, so it is random.
  StatlaneManager::SetUniqueLevelsCount(1);
  StatlaneManager::SetLevelsRandomizer(true);
  StatlaneManager::LevelStart(1, "default", "easy");
  StatlaneManager::LevelStart(2, "default", "easy");
  EXPECT_TRUE(StatlaneManager::LevelRandom());
  StatlaneManager::LevelRestart();
  // The third new level is beyond the count as well; only the restart before it makes the figure
  // false. This start uses the restart up, so the fourth is random again.
  StatlaneManager::LevelStart(3, "default", "easy");
  EXPECT_FALSE(StatlaneManager::LevelRandom());
  StatlaneManager::LevelStart(4, "default", "easy");
  EXPECT_TRUE(StatlaneManager::LevelRandom());
}

TEST_F(StatlaneManagerTest, AFailureAfterARestartSaysRestartAndOtherwiseLose) {
  CreateManager();
  StatlaneManager::LevelStart(3, "default", "easy");
  StatlaneManager::LevelFailed(0, 0);
  EXPECT_EQ(LastLine(),
            "Analytics - LevelFailed: currentLevel: 1 levelName: 3 totalLevelsPlayed: 1 levelDiff: easy levelLoop: 1 "
            "levelRandom: False score: 0 time: 0 progress: 0Result: lose");
  StatlaneManager::LevelRestart();
  // The first argument is the progress and the second the score, as the 40 and the 7 in the line
  // below show.
  StatlaneManager::LevelFailed(40, 7);
  EXPECT_EQ(LastLine(),
            "Analytics - LevelFailed: currentLevel: 1 levelName: 3 totalLevelsPlayed: 1 levelDiff: easy levelLoop: 1 "
            "levelRandom: False score: 7 time: 0 progress: 40Result: restart");
  // The failure does not clear the restart; the next start does.
  StatlaneManager::LevelFailed(0, 0);
  EXPECT_NE(LastLine().find("Result: restart"), std::string::npos);
}

TEST_F(StatlaneManagerTest, WinsAndFailuresAlwaysSendScoreZeroWithTheLevelNumber) {
  CreateManager();
  StatlaneManager::LevelStart(12, "default", "hard");
  // The 950 reaches the log line, while the publisher is sent 0.
  StatlaneManager::LevelWin(950);
  EXPECT_EQ(LastLine(),
            "Analytics - LevelWin: currentLevel: 1 levelName: 12 totalLevelsPlayed: 1 score: 950 time: 0 progress: "
            "100 levelDiff: hard");
  // A negative score is also sent as 0.
  StatlaneManager::LevelFailed(3, -4);
  // One call each for the start, the win and the failure, in that order; the checks below index
  // into them.
  ASSERT_EQ(publisher.calls.size(), 3u);
  EXPECT_FALSE(publisher.calls[1].started);
  EXPECT_TRUE(publisher.calls[1].levelComplete);
  EXPECT_FLOAT_EQ(publisher.calls[1].score, 0.0f);
  EXPECT_EQ(publisher.calls[1].level, "12");
  EXPECT_TRUE(publisher.calls[1].properties.empty());
  EXPECT_FALSE(publisher.calls[2].levelComplete);
  EXPECT_FLOAT_EQ(publisher.calls[2].score, 0.0f);
  EXPECT_EQ(publisher.calls[2].level, "12");
}

TEST_F(StatlaneManagerTest, TheEventsAreRaisedWhenPlayBeginsAndEndsAndStartWithAHandlerThatDoesNothing) {
  // Counted before this test subscribes, so the one subscriber is the handler each event starts
  // with.
  EXPECT_EQ(StatlaneManager::OnLevelStart.SubscriberCount(), 1u);
  EXPECT_EQ(StatlaneManager::OnLevelFinish.SubscriberCount(), 1u);
  std::vector<std::string> seen;
  // Only the address serves as the subscription key; the value is not used.
  const int key = 0;
  // Each entry records how many calls the publisher had received when the event was raised, which
  // shows the order of event and report.
  StatlaneManager::OnLevelStart.Subscribe(&key,
                                          [&] { seen.push_back("start " + std::to_string(publisher.calls.size())); });
  StatlaneManager::OnLevelFinish.Subscribe(&key,
                                           [&] { seen.push_back("finish " + std::to_string(publisher.calls.size())); });
  StatlaneManager::LevelStart(1, "default", "easy");
  // The window's showing raises the finish event after one report, the start's. LevelWin then
  // reports without raising it again, so the failure's event sees two reports.
  StatlaneManager::LevelWinShown();
  StatlaneManager::LevelWin(0);
  StatlaneManager::LevelFailed(0, 0);
  // Raised before the SDK is told; a win's play is over when its window shows, before its report.
  EXPECT_EQ(seen, (std::vector<std::string>{"start 0", "finish 1", "finish 2"}));
}

TEST_F(StatlaneManagerTest, TheLogOnlyOperationsWriteTheirLinesExactly) {
  // No manager is created in this test: these operations are static and work without one.
  StatlaneManager::LevelUp(-3);
  StatlaneManager::Tutorial(2);
  StatlaneManager::Log("shop_opened", "not printed");
  StatlaneManager::AdsEvent("ad", "rewarded", "menu", "not printed", true);
  StatlaneManager::SkinUnlockEvent("blue", "coins");
  StatlaneManager::AllLevelsComplete();
  // This call and the next write nothing, so eight calls leave six lines.
  StatlaneManager::InterstitialShow();
  StatlaneManager::NewHighScore(4);
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{"Analytics - LevelUp: -3", "Analytics - Tutorial: 2",
                                      "Analytics - Log: shop_opened", "Ads Event: ad rewarded menu True",
                                      "SkinUnlockEvent: blue coins", "AllLevelsComplete:  true"}));
  EXPECT_TRUE(publisher.calls.empty());
}

TEST_F(StatlaneManagerTest, AUniqueCountBelowOneIsRefusedSoTheLoopFigureNeverDividesByZero) {
  CreateManager();
  // The refusal leaves the default count in place, so the start below still reports loop 1.
  StatlaneManager::SetUniqueLevelsCount(0);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
  StatlaneManager::LevelStart(1, "default", "easy");
  EXPECT_EQ(StatlaneManager::LevelLoop(), 1);
}

TEST_F(StatlaneManagerTest, TheTimerCountsWholeSecondsOfGameTimeAndStandsStillWhilePaused) {
  CreateManager();
  StatlaneManager::LevelStart(3, "default", "easy");
  // A time scale of 0 is the pause: 600 frames of 1/60 second pass, yet the timer stays at 0.
  Engine::Time::SetTimeScale(0.0f);
  for (int frame = 0; frame < 10 * 60; ++frame) scene->Frame(1.0f / 60.0f);
  EXPECT_EQ(LevelLengthTimer::Value, 0.0f);
  Engine::Time::SetTimeScale(1.0f);
  // 330 frames of 1/60 second make 5.5 seconds, of which the timer shows the 5 whole ones. The
  // half second keeps rounding in the frame sum away from a whole-second edge.
  for (int frame = 0; frame < 55 * 6; ++frame) scene->Frame(1.0f / 60.0f);
  StatlaneManager::LevelFailed(0, 0);
  EXPECT_EQ(LastLine(),
            "Analytics - LevelFailed: currentLevel: 1 levelName: 3 totalLevelsPlayed: 1 levelDiff: easy levelLoop: 1 "
            "levelRandom: False score: 0 time: 5 progress: 0Result: lose");
  // Finished: the count keeps its value until the next start, which counts from 0 again.
  for (int frame = 0; frame < 120; ++frame) scene->Frame(1.0f / 60.0f);
  EXPECT_EQ(LevelLengthTimer::Value, 5.0f);
  // The same level again is a replay for the counters, but the timer still starts over.
  StatlaneManager::LevelStart(3, "default", "easy");
  EXPECT_EQ(LevelLengthTimer::Value, 0.0f);
  // 90 frames make 1.5 seconds, again shown as whole seconds only.
  for (int frame = 0; frame < 90; ++frame) scene->Frame(1.0f / 60.0f);
  EXPECT_EQ(LevelLengthTimer::Value, 1.0f);
}

TEST_F(StatlaneManagerTest, ASecondDontDestroyOnLoadDestroysItsWholeObjectAndTheFirstStaysRegistered) {
  Engine::GameObject* first = scene->CreateGameObject("Analytics");
  auto* kept = first->AddComponent<DontDestroyOnLoad>();
  Engine::GameObject* second = scene->CreateGameObject("Analytics copy");
  second->AddComponent<DontDestroyOnLoad>();
  // The raw pointer `second` must not be used once its object is destroyed; the Ref can still be
  // tested then.
  const Engine::Ref<Engine::GameObject> copy(second);
  // A frame is run before the checks, so the destruction need not be immediate.
  scene->Frame(0.01f);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(first->IsAlive());
  // The instance must still be the first component, not the newcomer or nothing.
  EXPECT_EQ(DontDestroyOnLoad::Instance().Get(), kept);
}

}  // namespace
