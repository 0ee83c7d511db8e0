#include "ui/ui_manager.h"

#include <algorithm>
#include <string>

#include "analytics/statlane_manager.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/level_manager.h"
#include "game/static_manager.h"
#include "game/tower_size.h"
#include "presentation/learn.h"
#include "presentation/settings_screen.h"
#include "presentation/sound_manager.h"
#include "ui/in_game_screen.h"

namespace Vantor::UI {

Engine::Ref<UIManager> UIManager::instance;

namespace {

using Vantor::Scripts::Statlane::StatlaneManager;

constexpr float kStartUpDelay = 0.3f;

std::string LevelText(int level) { return "Level " + std::to_string(level); }

void SetStatus(GameStatus status) {
  if (StaticManager* state = StaticManager::instance.Get()) state->gameStatus = status;
}

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonMusic();
}

void Show(const Engine::Ref<CanvasGroupWindow>& window) {
  if (window) window->ShowWindow(nullptr);
}

void Hide(const Engine::Ref<CanvasGroupWindow>& window) {
  if (window) window->HideWindow();
}

}  // namespace

void UIManager::ResetClassState() { instance = nullptr; }

void UIManager::Awake() { instance = this; }

void UIManager::Start() {
  if (LabelLevelId) LabelLevelId->SetText(LevelText(StaticManager::levelID));
  StartCoroutine(StartUp());
}

Engine::Routine UIManager::StartUp() {
  co_await Engine::WaitForSeconds{kStartUpDelay};
  if (levelManager) levelManager->StartLevel();
  if (StaticManager::levelID != 0) {
    if (Learn* tutorial = Learn::Instance.Get()) tutorial->GetGameObject().SetActive(false);
  }
}

void UIManager::Update() {
  const StaticManager* state = StaticManager::instance.Get();
  if (state == nullptr) return;
  ShowAffordablePrices();
  const Engine::Input& input = GetScene().GetInput();
  const auto settingsOpen = [this] { return settingsScreen && settingsScreen->GetGameObject().ActiveSelf(); };
  InGameScreen* hud = InGameScreen::Instance.Get();
  // Esc (a pad's Start) opens the settings during play, as the HUD's button does, and closes them
  // again; Back (a pad's east button) only closes them. Either closes the menu's list of runs to
  // watch. One press does one of these, never two.
  if (input.GetKeyDown(Engine::KeyCode::Escape) || input.GetKeyDown(Engine::KeyCode::Back)) {
    if (settingsOpen()) {
      settingsScreen->CloseWindow();
    } else if (watchScreen && watchScreen->IsOpen()) {
      watchScreen->Close();
    } else if (input.GetKeyDown(Engine::KeyCode::Escape) && state->gameStatus == GameStatus::Ride && hud) {
      hud->OpenPanelSettings();
    }
  }
  // A game sent to the background comes back paused, so that no dive goes on unseen. One that
  // stands still already (the first level's hint waits for a touch) is left as it is.
  if (input.WentToBackground() && state->gameStatus == GameStatus::Ride && !settingsOpen() && hud &&
      Engine::Time::TimeScale() > 0.0f) {
    hud->Pause();
  }
  if (!state->debugMode) return;
  if (input.GetKeyDown(Engine::KeyCode::W)) {
    StaticManager::moneyCollectedOnLevel = 500;
    StaticManager::levelID = NextLevelNumber(StaticManager::levelID);
    ShowWinScreen();
  }
  if (input.GetKeyDown(Engine::KeyCode::E)) ShowLoseSrceen();
}

void UIManager::ReportLevelStart() { StatlaneManager::LevelStart(StaticManager::levelID, "default", "easy"); }

void UIManager::StartGame() {
  SetStatus(GameStatus::Ride);
  // The in-game label is written on every return to play; the first start writes it too.
  if (LabelLevelIdInGame) LabelLevelIdInGame->SetText(LevelText(StaticManager::levelID));
  PlayClick();
  Hide(menuGroup);
  Show(inGameGroup);
  ReportLevelStart();
}

void UIManager::ShowMenu() {
  SetStatus(GameStatus::Menu);
  if (LabelLevelId) LabelLevelId->SetText(LevelText(StaticManager::levelID));
  Show(menuGroup);
  Hide(winScreen);
  Hide(loseScreen);
}

void UIManager::ShowInGame() {
  StaticManager::moneyCollectedOnLevel = 0;
  SetStatus(GameStatus::Ride);
  if (LabelLevelIdInGame) LabelLevelIdInGame->SetText(LevelText(StaticManager::levelID));
  Hide(menuGroup);
  Hide(winScreen);
  Hide(loseScreen);
  Show(inGameGroup);
  if (inGameGroup) {
    if (Engine::UI::CanvasGroup* group = inGameGroup->Group()) {
      group->interactable = true;
      group->blocksRaycasts = true;
    }
  }
  // A level is reported won only when play resumes from the win window (its loss was reported
  // when the lose window showed), and each level played again or next is reported started.
  if (shownResult_ == Result::Won) StatlaneManager::LevelWin(0);
  shownResult_ = Result::None;
  ReportLevelStart();
}

void UIManager::ShowWinScreen() {
  SetStatus(GameStatus::Menu);
  Hide(inGameGroup);
  Show(winScreen);
  shownResult_ = Result::Won;
  StatlaneManager::LevelWinShown();
}

void UIManager::ShowLoseSrceen() {
  SetStatus(GameStatus::Menu);
  Hide(inGameGroup);
  Show(loseScreen);
  shownResult_ = Result::Lost;
  StatlaneManager::LevelFailed(0, 0);
}

void UIManager::HideRoadTutorial() {
  if (roadTutorial) roadTutorial->SetActive(false);
}

void UIManager::Upgrade(int upgradeID) {
  StaticManager* state = StaticManager::instance.Get();
  if (state == nullptr || !state->playerData || upgradeID < 0) return;
  std::vector<PlayerUpgradeData>& tracks = state->playerData->playerUpgradeData;
  // Buttons name a track by index; one past the record's tracks or the menu's panels buys nothing.
  if (static_cast<std::size_t>(upgradeID) >= tracks.size()) return;
  PlayerUpgradeData& track = tracks[static_cast<std::size_t>(upgradeID)];
  if (state->playerData->money < track.upgradeCost) return;
  state->SubstractMoney(track.upgradeCost);
  track.Upgrade();
  if (static_cast<std::size_t>(upgradeID) < upgradePanels.size()) {
    const UpgradePanel& panel = upgradePanels[static_cast<std::size_t>(upgradeID)];
    if (panel.cost) panel.cost->SetText(std::to_string(track.upgradeCost));
    if (panel.level) panel.level->SetText("LVL " + std::to_string(track.upgradeLevel));
  }
  state->SavePlayerData();
}

void UIManager::ShowAffordablePrices() {
  const StaticManager* state = StaticManager::instance.Get();
  if (state == nullptr || !state->playerData) return;
  const std::vector<PlayerUpgradeData>& tracks = state->playerData->playerUpgradeData;
  const std::size_t shown = std::min(tracks.size(), upgradePanels.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const UpgradePanel& panel = upgradePanels[i];
    if (!panel.price) continue;
    panel.price->color = state->playerData->money >= tracks[i].upgradeCost ? panel.affordable : panel.outOfReach;
  }
}

void UIManager::SetUpgradesStats(const std::vector<PlayerUpgradeData>& playerUpgradeData) {
  // A record may hold more tracks than the menu has panels; those are kept but not shown.
  const std::size_t shown = std::min(playerUpgradeData.size(), upgradePanels.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const UpgradePanel& panel = upgradePanels[i];
    if (panel.cost) panel.cost->SetText(std::to_string(playerUpgradeData[i].upgradeCost));
    if (panel.level) panel.level->SetText("LVL " + std::to_string(playerUpgradeData[i].upgradeLevel));
  }
}

}  // namespace Vantor::UI
