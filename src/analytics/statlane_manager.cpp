/*
 * Turns the game's level starts, failures and wins into log lines, events for subscribers and
 * calls to the publisher SDK. Awake loads the stored counters into class-wide fields; LevelStart
 * then advances them, writes them back and works out the loop and random figures that later
 * reports repeat. A failure is reported in one call, while a win takes two: LevelWinShown raises
 * the finish event and LevelWin logs and tells the publisher. LevelRestart, SetUniqueLevelsCount
 * and SetLevelsRandomizer set values that the next LevelStart uses. The remaining reports write a
 * log line and change no state.
 */
#include "analytics/statlane_manager.h"

#include <fmt/format.h>

#include <limits>

#include "analytics/analytics_sdks.h"
#include "analytics/level_length_timer.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/saturating.h"

namespace Vantor::Scripts::Statlane {
namespace {

// Raising the events never needs a check for subscribers: each starts with one that does nothing.
const int kEmptyHandler = 0;

Engine::Event<> WithEmptyHandler() {
  Engine::Event<> event;
  event.Subscribe(&kEmptyHandler, [] {});
  return event;
}

const char* Text(bool value) { return value ? "True" : "False"; }

// The counters are written where the manager lives; with no manager in a scene, to the current one.
Engine::KeyValueStore& Store() {
  if (StatlaneManager* manager = StatlaneManager::instance.Get()) return manager->GetScene().Store();
  return Engine::Scene::Current().Store();
}

}  // namespace

Engine::Ref<StatlaneManager> StatlaneManager::instance;
Engine::Event<> StatlaneManager::OnLevelStart = WithEmptyHandler();
Engine::Event<> StatlaneManager::OnLevelFinish = WithEmptyHandler();
int StatlaneManager::_totalLevelStartCounter = 0;
// Until a real count is set, the largest int keeps the loop at 1 and the random flag false for any
// smaller incremental number.
int StatlaneManager::_totalUniqueLevelsCount = std::numeric_limits<int>::max();
int StatlaneManager::_levelIncrementalNumber = 0;
int StatlaneManager::_levelOriginalNumber = 0;
std::optional<std::string> StatlaneManager::_levelDifficulty;
bool StatlaneManager::_levelRandomizer = false;
// No level has been started yet: a first start with a number of 0 or more differs from -1 and so
// counts as a new level.
int StatlaneManager::_levelPreviousNumber = -1;
int StatlaneManager::_levelLoop = 0;
bool StatlaneManager::_levelRandom = false;
bool StatlaneManager::_isRestart = false;
std::string StatlaneManager::_levelType = "default";

// Repeats the initial values of the definitions above, so a changed default must be changed in
// both places. Fresh events drop their subscribers. The counters in the key-value store are left
// alone.
void StatlaneManager::ResetClassState() {
  instance = nullptr;
  OnLevelStart = WithEmptyHandler();
  OnLevelFinish = WithEmptyHandler();
  _totalLevelStartCounter = 0;
  _totalUniqueLevelsCount = std::numeric_limits<int>::max();
  _levelIncrementalNumber = 0;
  _levelOriginalNumber = 0;
  _levelDifficulty.reset();
  _levelRandomizer = false;
  _levelPreviousNumber = -1;
  _levelLoop = 0;
  _levelRandom = false;
  _isRestart = false;
  _levelType = "default";
}

void StatlaneManager::Awake() {
  // While one manager is registered, the Awake of another changes nothing, so the counters are not
  // loaded a second time.
  if (instance) return;
  instance = this;
  const Engine::KeyValueStore& store = GetScene().Store();
  // This has to come before the first LevelStart, which would otherwise count up from 0 and write
  // the small numbers over the stored ones.
  _levelIncrementalNumber = store.GetInt(kLevelIncrementalNumberKey, 0);
  _totalLevelStartCounter = store.GetInt(kTotalLevelStartCounterKey, 0);
  _levelPreviousNumber = store.GetInt(kLevelPreviousNumberKey, -1);
}

void StatlaneManager::LevelStart(int levelRealNumber, const std::string& levelType, const std::string& levelDiff) {
  _levelOriginalNumber = levelRealNumber;
  _levelDifficulty = levelDiff;
  _levelType = levelType;
  Engine::KeyValueStore& store = Store();
  // Counters are 32-bit numbers that stop at the largest: a wrapped one would report negative levels.
  _totalLevelStartCounter = SaturatingAdd(_totalLevelStartCounter, 1);
  store.SetInt(kTotalLevelStartCounterKey, _totalLevelStartCounter);
  // Starting the same level again raises the total but not the incremental number. From an empty
  // store, starts of levels 5, 5 and 6 give a total of 3 and an incremental number of 2. The
  // comparison is with the last level alone, so going back to 5 after 6 counts as new.
  if (levelRealNumber != _levelPreviousNumber) {
    _levelPreviousNumber = levelRealNumber;
    store.SetInt(kLevelPreviousNumberKey, _levelPreviousNumber);
    _levelIncrementalNumber = SaturatingAdd(_levelIncrementalNumber, 1);
    store.SetInt(kLevelIncrementalNumberKey, _levelIncrementalNumber);
  }
  // With 10 unique levels, incremental number 9 gives loop 1, 10 gives 10 / 10 + 1 = 2, and 25
  // gives 3.
  _levelLoop = _levelIncrementalNumber / _totalUniqueLevelsCount + 1;
  // The comparison is strict: with 10 unique levels, number 10 is not random yet and 11 is the
  // first that can be.
  _levelRandom = _levelRandomizer && _levelIncrementalNumber > _totalUniqueLevelsCount;
  // A restart replays the level just played, so it is not reported as random. The flag is used up
  // here and the following start is an ordinary one.
  if (_isRestart) {
    _isRestart = false;
    _levelRandom = false;
  }
  Engine::Log::Info(fmt::format(
      "Analytics - LevelStart: currentLevel: {} levelName: {} totalLevelsPlayed: {} levelLoop: {} levelDiff: {} "
      "levelRandom: {}",
      _levelIncrementalNumber, _levelOriginalNumber, _totalLevelStartCounter, _levelLoop, _levelDifficulty.value_or(""),
      Text(_levelRandom)));
  // Raised after the counters and figures are updated, so subscribers that read them see this
  // level's values.
  OnLevelStart.Raise();
  Analytics::Sdks::Publisher().GameStarted(std::to_string(_levelOriginalNumber));
}

void StatlaneManager::LevelFailed(int progress, int score) {
  // LevelRestart must come before this call for the result to read "restart". The flag is read but
  // not cleared, as the next LevelStart still needs it.
  const bool restart = _isRestart;
  Engine::Log::Info(fmt::format(
      "Analytics - LevelFailed: currentLevel: {} levelName: {} totalLevelsPlayed: {} levelDiff: {} levelLoop: {} "
      "levelRandom: {} score: {} time: {} progress: {}Result: {}",
      _levelIncrementalNumber, _levelOriginalNumber, _totalLevelStartCounter, _levelDifficulty.value_or(""), _levelLoop,
      Text(_levelRandom), score, LevelLengthTimer::Value, progress, restart ? "restart" : "lose"));
  // The log line above comes first, so its time is the timer's value before any subscriber reacts
  // to the finish.
  OnLevelFinish.Raise();
  // The publisher gets a score of 0; the real score and the progress go to the log line.
  Analytics::Sdks::Publisher().GameFinished(false, 0.0f, std::to_string(_levelOriginalNumber), Engine::Json::object());
}

void StatlaneManager::LevelWinShown() { OnLevelFinish.Raise(); }

// Does not raise OnLevelFinish: LevelWinShown does that earlier, and raising it here too would
// finish the level twice for subscribers.
void StatlaneManager::LevelWin(int score) {
  Engine::Log::Info(fmt::format(
      "Analytics - LevelWin: currentLevel: {} levelName: {} totalLevelsPlayed: {} score: {} time: {} progress: 100 "
      "levelDiff: {}",
      _levelIncrementalNumber, _levelOriginalNumber, _totalLevelStartCounter, score, LevelLengthTimer::Value,
      _levelDifficulty.value_or("")));
  Analytics::Sdks::Publisher().GameFinished(true, 0.0f, std::to_string(_levelOriginalNumber), Engine::Json::object());
}

void StatlaneManager::LevelRestart() { _isRestart = true; }

void StatlaneManager::SetUniqueLevelsCount(int value) {
  if (value < 1) {
    // The loop figure divides by the count; a count below 1 would crash the next start.
    Engine::Log::Warning(
        fmt::format("Analytics - a unique level count of {} is not used; it must be at least 1", value));
    // The previous count stays in force.
    return;
  }
  _totalUniqueLevelsCount = value;
}

void StatlaneManager::SetLevelsRandomizer(bool flag) { _levelRandomizer = flag; }

void StatlaneManager::LevelUp(int newLevel) { Engine::Log::Info(fmt::format("Analytics - LevelUp: {}", newLevel)); }

void StatlaneManager::Tutorial(int currentStep) {
  Engine::Log::Info(fmt::format("Analytics - Tutorial: {}", currentStep));
}

// The second argument is accepted but not written to the log.
void StatlaneManager::Log(const std::string& name, const std::string&) {
  Engine::Log::Info("Analytics - Log: " + name);
}

void StatlaneManager::AdsEvent(const std::string& name, const std::string& adType, const std::string& placement,
                               const std::string&, bool connection) {
  Engine::Log::Info(fmt::format("Ads Event: {} {} {} {}", name, adType, placement, Text(connection)));
}

void StatlaneManager::SkinUnlockEvent(const std::string& skinName, const std::string& unlockType) {
  Engine::Log::Info(fmt::format("SkinUnlockEvent: {} {}", skinName, unlockType));
}

void StatlaneManager::AllLevelsComplete() { Engine::Log::Info("AllLevelsComplete:  true"); }

}  // namespace Vantor::Scripts::Statlane
