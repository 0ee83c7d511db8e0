#include "game/static_manager.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/level_manager.h"
#include "game/player_data_json.h"
#include "game/saturating.h"
#include "game/tower_size.h"
#include "presentation/settings_screen.h"
#include "ui/ui_manager.h"

Engine::Ref<StaticManager> StaticManager::instance;
Engine::Event<> StaticManager::onValueChange;
int StaticManager::levelID = 0;
int StaticManager::moneyCollectedOnLevel = 0;
Engine::Event<> StaticManager::onRestart;

namespace {

// The vibration switch is the one rule for every pulse the game gives.
bool MayVibrate() { return SettingsScreen::IsActiveVibro && Engine::Scene::HasCurrent(); }

void Pulse(Engine::HapticType type) {
  if (MayVibrate()) Engine::Scene::Current().GetHaptics().Pulse(type);
}

}  // namespace

void StaticManager::ResetClassState() {
  instance = nullptr;
  onValueChange.Clear();
  levelID = 0;
  moneyCollectedOnLevel = 0;
  onRestart.Clear();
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

namespace {

// A reader's reason is named in the log; the text it quotes is cut short.
constexpr std::size_t kReasonShownAtMost = 200;

// What is stored under the key as text, a number written as its digits; none when it is neither.
std::optional<std::string> StoredAsText(const Engine::KeyValueStore& store, const std::string& key) {
  if (std::optional<std::string> text = Engine::StoredText(store, key)) return text;
  if (std::optional<int> number = Engine::StoredInt(store, key)) return std::to_string(*number);
  return std::nullopt;
}

}  // namespace

int StaticManager::ReadStoredLevel() {
  Engine::KeyValueStore& store = GetScene().Store();
  if (!store.HasKey(kLevelKey)) return 0;
  const std::optional<int> stored = Engine::StoredInt(store, kLevelKey);
  if (!stored) {
    KeepUnreadable(kLevelKey, "it is not a whole number", "the game starts on level 0");
    return 0;
  }
  if (*stored < 0) {
    Engine::Log::Error(fmt::format("The stored \"{}\" {} is negative; the game starts on level 0", kLevelKey, *stored));
    return 0;
  }
  if (TowerBlockCount(*stored) < 5LL * *stored + 25) {
    Engine::Log::Warning(fmt::format("Level {} builds the largest tower, of {} blocks", *stored, kMaxTowerBlocks));
  }
  return *stored;
}

void StaticManager::ReadStoredPlayerData() {
  Engine::KeyValueStore& store = GetScene().Store();
  if (!store.HasKey(kPlayerDataKey)) return;
  const std::string text = StoredAsText(store, kPlayerDataKey).value_or("");
  auto read = std::make_shared<PlayerData>();
  const PlayerDataReadResult result = PlayerDataFromJson(text, *read);
  if (!result.accepted) {
    KeepUnreadable(kPlayerDataKey, result.reason, "the game goes on with a new record");
    return;
  }
  // Numbers a game could not hold are played with at their nearest; the next save writes them so.
  if (!result.clamped.empty()) {
    Engine::Log::Warning(fmt::format("The stored \"{}\" had values out of range, kept at the nearest: {}",
                                     kPlayerDataKey, DescribeClamped(result.clamped)));
  }
  // A record saved with fewer upgrade tracks than the game has gets the missing ones new.
  for (std::size_t i = read->playerUpgradeData.size(); playerData && i < playerData->playerUpgradeData.size(); ++i) {
    read->playerUpgradeData.push_back(playerData->playerUpgradeData[i]);
  }
  playerData = std::move(read);
}

void StaticManager::KeepUnreadable(const std::string& key, std::string reason, const std::string& consequence) {
  Engine::KeyValueStore& store = GetScene().Store();
  if (reason.size() > kReasonShownAtMost) reason = reason.substr(0, kReasonShownAtMost) + "...";
  const std::optional<std::string> text = StoredAsText(store, key);
  // Nothing is kept in place of nothing, and a kept text is never written over.
  if (!text || text->empty()) {
    Engine::Log::Error(fmt::format("The stored \"{}\" cannot be read ({}); it holds no text to keep and {}", key,
                                   reason, consequence));
    return;
  }
  const std::string kept = key + kUnreadableSuffix;
  std::string backupKey = kept;
  for (int n = 2; store.HasKey(backupKey) && Engine::StoredText(store, backupKey) != text; ++n) {
    backupKey = fmt::format("{}.{}", kept, n);
  }
  store.SetString(backupKey, *text);
  Engine::Log::Error(fmt::format("The stored \"{}\" cannot be read ({}); its text is kept under \"{}\" and {}", key,
                                 reason, backupKey, consequence));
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

void StaticManager::SavePlayerData() { SavePlayerDataAt(levelID); }

void StaticManager::SavePlayerDataAt(int savedLevel) {
  Engine::KeyValueStore& store = GetScene().Store();
  const std::string record = PlayerDataToJson(*playerData);
  // The level and the record are kept as one: a crash between them would leave the next level
  // saved without the coins of the win that led to it.
  const bool saved = store.WriteTogether([&] {
    store.SetInt(kLevelKey, savedLevel);
    store.SetString(kPlayerDataKey, record);
  });
  if (saved) {
    Engine::Log::Info(fmt::format("Save{}", savedLevel));
  } else {
    // The store has named the failure once; each save says it is not on disk yet.
    Engine::Log::Info(fmt::format("Save{} is kept in memory until the store can be written", savedLevel));
  }
}

void StaticManager::Update() {
  Engine::KeyValueStore& store = GetScene().Store();
  if (!store.SavesFailing()) return;
  const double now = Engine::Time::UnscaledTime();
  if (now - lastSaveRetryAt_ < kSaveRetrySeconds) return;
  lastSaveRetryAt_ = now;
  store.RetryUnsavedWrites();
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

void StaticManager::HeavyVibrate() { Pulse(Engine::HapticType::HeavyImpact); }
void StaticManager::LightVibrate() { Pulse(Engine::HapticType::LightImpact); }
void StaticManager::MediumVibrate() { Pulse(Engine::HapticType::MediumImpact); }
void StaticManager::SuccessVibrate() { Pulse(Engine::HapticType::Success); }
void StaticManager::FailureVibrate() { Pulse(Engine::HapticType::Failure); }

void StaticManager::SelectionVibrate() {
  if (MayVibrate()) Engine::Scene::Current().GetHaptics().Vibrate(30);
}
