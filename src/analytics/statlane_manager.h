#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace Vantor::Scripts::Statlane {

// The one entry point for level-progress analytics: counts level starts in the key-value store,
// writes one log line per report, raises the level events and reports to the publisher SDK.
// Everything is class-wide; the component in the scene loads the stored counters.
class StatlaneManager : public Engine::Component {
 public:
  static Engine::Ref<StatlaneManager> instance;
  static Engine::Event<> OnLevelStart;
  // Play on the level is over: raised by its loss's report, and for a win when its window shows,
  // so that the level's time leaves out the time spent on the win window before its claim.
  static Engine::Event<> OnLevelFinish;

  static inline const std::string kTotalLevelStartCounterKey = "Analytics_TotalLevelStartCounter";
  static inline const std::string kLevelIncrementalNumberKey = "Analytics_LevelIncrementalNumber";
  static inline const std::string kLevelPreviousNumberKey = "Analytics_LevelPreviousNumber";

  void Awake() override;

  static void LevelStart(int levelRealNumber, const std::string& levelType, const std::string& levelDiff);
  static void LevelFailed(int progress, int score);
  // The win window shows: play on the level is over; the win itself is reported at its claim.
  static void LevelWinShown();
  static void LevelWin(int score);
  static void LevelRestart();
  // `value` must be at least 1: the loop figure divides by it.
  static void SetUniqueLevelsCount(int value);
  static void SetLevelsRandomizer(bool flag);

  static void LevelUp(int newLevel);
  static void Tutorial(int currentStep);
  static void Log(const std::string& name, const std::string& param1);
  static void AdsEvent(const std::string& name, const std::string& adType, const std::string& placement,
                       const std::string& result, bool connection);
  static void SkinUnlockEvent(const std::string& skinName, const std::string& unlockType);
  static void AllLevelsComplete();
  static void InterstitialShow() {}
  static void BannerShow() {}
  static void RewardedShow(bool) {}
  static void NewHighScore(int) {}

  // The counters and figures, for tests and the statistics.
  static int TotalLevelStartCounter() { return _totalLevelStartCounter; }
  static int LevelIncrementalNumber() { return _levelIncrementalNumber; }
  static int LevelPreviousNumber() { return _levelPreviousNumber; }
  static int LevelLoop() { return _levelLoop; }
  static bool LevelRandom() { return _levelRandom; }
  static const std::string& LevelType() { return _levelType; }

  // Back to the values of a fresh start of the application.
  static void ResetClassState();

 private:
  static int _totalLevelStartCounter;
  static int _totalUniqueLevelsCount;
  static int _levelIncrementalNumber;
  static int _levelOriginalNumber;
  static std::optional<std::string> _levelDifficulty;
  static bool _levelRandomizer;
  static int _levelPreviousNumber;
  static int _levelLoop;
  static bool _levelRandom;
  static bool _isRestart;
  static std::string _levelType;
};

}  // namespace Vantor::Scripts::Statlane
