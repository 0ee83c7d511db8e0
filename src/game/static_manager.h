#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "game/game_status.h"
#include "game/player_data.h"

namespace Vantor::Level {
class LevelManager;
}

// The game's persistent state: level number, player record, the level's coins, game status,
// the money events and the haptic pulses. One instance lives for the whole run.
class StaticManager : public Engine::Component {
 public:
  std::shared_ptr<PlayerData> playerData;
  GameStatus gameStatus = GameStatus::Menu;
  Engine::Ref<Vantor::Level::LevelManager> levelManager;
  bool debugMode = false;
  int debugLevel = 0;

  static Engine::Ref<StaticManager> instance;
  static Engine::Event<> onValueChange;
  static int levelID;
  // Coins of the level being played. Starts at 0: only a win pays its 500 (more with COINS).
  static int moneyCollectedOnLevel;
  static Engine::Event<> onRestart;

  // Keys of the key-value store.
  static inline const std::string kLevelKey = "LevelID";
  static inline const std::string kPlayerDataKey = "PlayerData";
  // Where an unreadable stored value is kept, under its key with this after it, so that nothing
  // a player had is thrown away.
  static inline const std::string kUnreadableSuffix = ".unreadable";

  void Awake() override;
  void Start() override;
  // While the store cannot save, tries again every few seconds.
  void Update() override;

  void LoadPlayerData();
  void SavePlayerData();
  // Saves the record with this level number: a win kept as the game closes saves the next one.
  void SavePlayerDataAt(int savedLevel);
  void AddMoney(int count);
  void SubstractMoney(int count);
  static void AddMoneyOnLevel(int count);
  static void ValueChanged();
  static void Restart();
  void LoadNextLevel();

  // The haptic pulses; none while the settings' vibration switch is off.
  static void HeavyVibrate();
  static void LightVibrate();
  static void MediumVibrate();
  static void SuccessVibrate();
  static void FailureVibrate();
  static void SelectionVibrate();

  // Back to the values of a fresh start of the application (a new scene in the same process).
  static void ResetClassState();

 private:
  int ReadStoredLevel();
  void ReadStoredPlayerData();
  // Keeps the stored text of the key aside (why it cannot be read and what the game does instead
  // go into the log line).
  void KeepUnreadable(const std::string& key, std::string reason, const std::string& consequence);

  static constexpr double kSaveRetrySeconds = 2.0;
  double lastSaveRetryAt_ = 0.0;
};
