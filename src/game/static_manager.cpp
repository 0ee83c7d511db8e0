#include "game/static_manager.h"

#include <fmt/format.h>

#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/level_manager.h"
#include "game/player_data_json.h"
#include "game/saturating.h"
#include "game/tower_size.h"
#include "ui/ui_manager.h"

Engine::Ref<StaticManager> StaticManager::instance;
Engine::Event<> StaticManager::onValueChange;
int StaticManager::levelID = 0;
int StaticManager::moneyCollectedOnLevel = 0;
Engine::Event<> StaticManager::onRestart;
bool StaticManager::vibrationEnabled = true;

namespace {

void Pulse(Engine::HapticType type) {
  if (StaticManager::vibrationEnabled && Engine::Scene::HasCurrent()) Engine::Scene::Current().GetHaptics().Pulse(type);
}

}  // namespace

void StaticManager::ResetClassState() {
  instance = nullptr;
  onValueChange.Clear();
  levelID = 0;
  moneyCollectedOnLevel = 0;
  onRestart.Clear();
  vibrationEnabled = true;
}

void StaticManager::Awake() {
  if (debugMode) levelID = debugLevel;
  Engine::Time::SetVSyncCount(0);
  Engine::Time::SetTargetFrameRate(120);
  if (instance) {
    Engine::Destroy(&GetGameObject());
    return;
  }
  instance = this;
}

void StaticManager::Start() { LoadPlayerData(); }

int StaticManager::ReadStoredLevel() {
  const int stored = GetScene().Store().GetInt(kLevelKey, 0);
  if (stored < 0) {
    Engine::Log::Error(fmt::format("The stored \"{}\" {} is negative; the game starts on level 0", kLevelKey, stored));
    return 0;
  }
  if (TowerBlockCount(stored) < 5LL * stored + 25) {
    Engine::Log::Warning(fmt::format("Level {} builds the largest tower, of {} blocks", stored, kMaxTowerBlocks));
  }
  return stored;
}

void StaticManager::ReadStoredPlayerData() {
  Engine::KeyValueStore& store = GetScene().Store();
  if (!store.HasKey(kPlayerDataKey)) return;
  const std::string text = store.GetString(kPlayerDataKey);
  auto read = std::make_shared<PlayerData>();
  std::string reason;
  if (!PlayerDataFromJson(text, *read, reason)) {
    KeepUnreadableText(text);
    return;
  }
  // A record saved with fewer upgrade tracks than the game has gets the missing ones new.
  for (std::size_t i = read->playerUpgradeData.size(); playerData && i < playerData->playerUpgradeData.size(); ++i) {
    read->playerUpgradeData.push_back(playerData->playerUpgradeData[i]);
  }
  playerData = std::move(read);
}

void StaticManager::KeepUnreadableText(const std::string& text) {
  Engine::KeyValueStore& store = GetScene().Store();
  std::string backupKey = kUnreadablePlayerDataKey;
  for (int n = 2; store.HasKey(backupKey) && store.GetString(backupKey) != text; ++n) {
    backupKey = fmt::format("{}.{}", kUnreadablePlayerDataKey, n);
  }
  store.SetString(backupKey, text);
  Engine::Log::Error(fmt::format(
      "The stored \"{}\" cannot be read; its text is kept under \"{}\" and the game goes on with a new record",
      kPlayerDataKey, backupKey));
}

void StaticManager::LoadPlayerData() {
  if (!debugMode) levelID = ReadStoredLevel();
  ReadStoredPlayerData();
  if (levelManager) levelManager->LoadLevelFromResources();
  if (auto* screens = Vantor::UI::UIManager::instance.Get(); screens && playerData) {
    screens->SetUpgradesStats(playerData->playerUpgradeData);
  }
  ValueChanged();
}

void StaticManager::SavePlayerData() {
  Engine::KeyValueStore& store = GetScene().Store();
  const std::string record = PlayerDataToJson(*playerData);
  // The level and the record are kept as one: a crash between them would leave the next level
  // saved without the coins of the win that led to it.
  store.WriteTogether([&] {
    store.SetInt(kLevelKey, levelID);
    store.SetString(kPlayerDataKey, record);
  });
  Engine::Log::Info(fmt::format("Save{}", levelID));
}

void StaticManager::AddMoney(int count) {
  playerData->money = SaturatingAdd(playerData->money, count);
  ValueChanged();
}

void StaticManager::SubstractMoney(int count) {
  playerData->money = SaturatingSubtract(playerData->money, count);
  ValueChanged();
}

void StaticManager::AddMoneyOnLevel(int count) {
  moneyCollectedOnLevel = SaturatingAdd(moneyCollectedOnLevel, count);
  ValueChanged();
}

void StaticManager::ValueChanged() {
  if (!onValueChange.HasSubscribers()) return;
  onValueChange.Raise();
  LightVibrate();
}

void StaticManager::Restart() {
  moneyCollectedOnLevel = 0;
  if (onRestart.HasSubscribers()) onRestart.Raise();
}

void StaticManager::LoadNextLevel() {
  if (levelManager) levelManager->LoadLevelFromResources();
}

void StaticManager::LightVibrate() { Pulse(Engine::HapticType::LightImpact); }
void StaticManager::MediumVibrate() { Pulse(Engine::HapticType::MediumImpact); }
void StaticManager::SuccessVibrate() { Pulse(Engine::HapticType::Success); }
void StaticManager::FailureVibrate() { Pulse(Engine::HapticType::Failure); }

void StaticManager::SelectionVibrate() {
  if (vibrationEnabled && Engine::Scene::HasCurrent()) Engine::Scene::Current().GetHaptics().Vibrate(30);
}
