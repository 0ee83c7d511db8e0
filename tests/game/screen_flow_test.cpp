// The screen flow in the real scene: start-up, the start button, upgrades, the debug keys and the
// claim of each result, with what is saved and reported.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/log_capture.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_raycaster.h"
#include "game/game_status.h"
#include "game/player_data_json.h"
#include "game_scene_fixture.h"
#include "presentation/learn.h"
#include "presentation/settings_screen.h"
#include "presentation/sound_manager.h"
#include "ui/level_progression.h"

namespace {

// Adds to the shared scene fixture the means to press a named button, wait out a window's
// animation, count log lines and read back the saved record. The tests compare three views of the
// same event: the live state, the store and the log.
class ScreenFlowTest : public GameSceneTest {
 protected:
  // Searches inactive children too, so a button can be fetched before its window is up. The first
  // match wins, and a missing name throws, which fails the test with the name in the message.
  Engine::UI::Button& Button(std::string_view window, std::string_view name) {
    Engine::GameObject* root = FindObject(window);
    for (Engine::UI::Button* button : root->GetComponentsInChildren<Engine::UI::Button>(true)) {
      if (button->GetGameObject().Name() == name) return *button;
    }
    throw std::runtime_error("no button " + std::string(name));
  }
  float Alpha(std::string_view window) { return FindObject(window)->GetComponent<Engine::UI::CanvasGroup>()->Alpha(); }
  // Runs until the claim button of a result window has scaled in and takes presses.
  bool WaitForClaim(std::string_view window) {
    Engine::UI::Button& claim = Button(window, "Claim Button");
    // Both conditions are needed: the button is already interactable while its scale is still 0.
    // The scale is compared with 0.999 to leave room for float error at the end of the tween. At
    // 120 frames a second the wait gives up after 8 seconds.
    return StepUntil([&] { return claim.interactable && claim.GetTransform().LocalScale().x >= 0.999f; }, 120 * 8) > 0;
  }
  int Lines(std::string_view start) const {
    int count = 0;
    // Searching backwards from position 0 can match only at the start of a line, so this counts
    // prefixes. That is why the callers end a number with a space: "levelName: 1 " does not count
    // level 10.
    for (const std::string& line : log.Messages()) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
  }
  // Parses what is in the store, not the live record, so it shows what a restart would find. A
  // rejected record fails the test but still returns, because a function with a return value
  // cannot use ASSERT.
  PlayerData Saved() const {
    PlayerData record;
    const PlayerDataReadResult read = PlayerDataFromJson(store.GetString(StaticManager::kPlayerDataKey), record);
    EXPECT_TRUE(read.accepted) << read.reason;
    return record;
  }

  // Built together with the fixture, so the lines logged while a test starts its scene are counted
  // too.
  Engine::LogCapture log;
};

TEST_F(ScreenFlowTest, AFirstStartStoresSoundAndVibrationOnAndKeepsTheTutorialOnLevelZero) {
  StartAndBuildTower();
  // The fallback of -1 tells a key that was never written from one stored as 0 or 1.
  EXPECT_EQ(store.GetInt("Sound", -1), 1);
  EXPECT_EQ(store.GetInt("Vibro", -1), 1);
  EXPECT_TRUE(SettingsScreen::IsActiveMusic);
  EXPECT_TRUE(SettingsScreen::IsActiveVibro);
  EXPECT_TRUE(Learn::Instance->GetGameObject().ActiveSelf());
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  EXPECT_EQ(Alpha("Menu"), 1.0f);
}

TEST_F(ScreenFlowTest, StoredSettingsAreRestoredAndALaterLevelHasNoTutorial) {
  // The store has to be filled before the scene is built, since the settings and the level are
  // read during start-up.
  store.SetInt("Sound", 0);
  store.SetInt("Vibro", 0);
  store.SetInt(StaticManager::kLevelKey, 3);
  StartAndBuildTower();
  EXPECT_FALSE(SettingsScreen::IsActiveMusic);
  EXPECT_FALSE(SettingsScreen::IsActiveVibro);
  EXPECT_FALSE(FindComponent<SoundManager>()->GetGameObject().ActiveSelf());
  EXPECT_EQ(Plays(Clips().backgroundClip), 0);  // not even for a moment at the start
  EXPECT_FALSE(Learn::Instance->GetGameObject().ActiveSelf());
  EXPECT_EQ(FindObject("Menu")->GetComponentsInChildren<Engine::UI::Label>()[1]->Text(), "Level 3");
}

TEST_F(ScreenFlowTest, TheStartButtonBeginsPlayAndReportsTheLevelStart) {
  StartAndBuildTower();
  Button("Menu", "Start Button").Click();
  // Half a second of frames, enough for the menu to fade out and the in-game screen to fade in
  // completely.
  StepFrames(60);
  EXPECT_EQ(State().gameStatus, GameStatus::Ride);
  EXPECT_EQ(Alpha("Menu"), 0.0f);
  EXPECT_EQ(Alpha("In Game"), 1.0f);
  // levelName is the level's id. currentLevel starts at 1 and goes up with a win, so it is a
  // separate count and not simply the id plus one.
  EXPECT_EQ(Lines("Analytics - LevelStart: currentLevel: 1 levelName: 0 "), 1);
}

TEST_F(ScreenFlowTest, AnUpgradeThatCostsExactlyTheMoneyIsBoughtSavedAndShown) {
  StartAndBuildTower();
  // 110 is the first price of a fresh track, so this is the boundary case: money equal to the
  // price still buys and leaves 0.
  State().playerData->money = 110;
  Button("Menu", "Upgrade 1").Click();
  EXPECT_EQ(State().playerData->money, 0);
  EXPECT_EQ(State().playerData->playerUpgradeData[0].upgradeLevel, 2);
  EXPECT_EQ(Saved().money, 0);
  EXPECT_EQ(Saved().playerUpgradeData[0].upgradeLevel, 2);
  EXPECT_EQ(Screens().upgradePanels[0].level->Text(), "LVL 2");
  EXPECT_EQ(Screens().upgradePanels[0].cost->Text(),
            std::to_string(State().playerData->playerUpgradeData[0].upgradeCost));
  // Now short of the price: nothing changes.
  Button("Menu", "Upgrade 1").Click();
  // The price is now 133 and the money 0, so the second press must be refused.
  EXPECT_EQ(State().playerData->playerUpgradeData[0].upgradeLevel, 2);
}

TEST_F(ScreenFlowTest, DebugKeysWAndEInOneFrameShowTheWinWindowThenTheLoseWindow) {
  StartAndBuildTower(AtDebugLevel(4));
  // Both keys are queued before a frame runs, so one frame sees them together. Neither result may
  // block the other: the win moves level 4 to 5 with its 500 coins, and the loss is still reported
  // once.
  scene->GetInput().QueueKeyDown(Engine::KeyCode::W);
  scene->GetInput().QueueKeyDown(Engine::KeyCode::E);
  StepFrames(120);
  EXPECT_EQ(StaticManager::levelID, 5);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 500);
  EXPECT_GT(Alpha("Win Window"), 0.9f);
  EXPECT_GT(Alpha("Lose Window"), 0.9f);
  EXPECT_EQ(Lines("Analytics - LevelFailed:"), 1);
}

TEST_F(ScreenFlowTest, ALossIsClaimedByPlayingTheLevelAgainWithItsCoinsSaved) {
  store.SetInt(StaticManager::kLevelKey, 2);
  StartAndBuildTower();
  Button("Menu", "Start Button").Click();
  StepFrames(10);
  StaticManager::AddMoneyOnLevel(30);
  Screens().ShowLoseSrceen();
  ASSERT_TRUE(WaitForClaim("Lose Window"));
  // The window says what the loss pays before the claim credits it.
  const Engine::GameObject* coins = FindObject("Level Coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->GetTransform().Parent(), &FindObject("Lose Window")->GetTransform());
  const auto labels = coins->GetComponentsInChildren<Engine::UI::Label>();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->Text(), "+30");
  EXPECT_GT(Alpha("Lose Window"), 0.99f);
  // Read after the window is up, so the 30 coins found later can only have come from the claim. A
  // win differs: it credits its coins before the claim.
  const int moneyBefore = State().playerData->money;
  Button("Lose Window", "Claim Button").Click();
  StepFrames(60);
  EXPECT_EQ(StaticManager::levelID, 2);
  EXPECT_EQ(State().playerData->money, moneyBefore + 30);
  EXPECT_EQ(Saved().money, moneyBefore + 30);  // saved at once: quitting now keeps them
  EXPECT_EQ(store.GetInt(StaticManager::kLevelKey), 2);
  EXPECT_EQ(Lines("Analytics - LevelFailed:"), 1);
  EXPECT_EQ(Lines("Analytics - LevelWin:"), 0);  // a loss is never reported as a win
  // A replay is a new start: the total rises to 2 while the level stays the same. The scene began
  // from stored level 2 without a win, so currentLevel is still 1 beside levelName 2.
  EXPECT_EQ(Lines("Analytics - LevelStart: currentLevel: 1 levelName: 2 totalLevelsPlayed: 2 "), 1);
  EXPECT_EQ(State().gameStatus, GameStatus::Ride);
  // The level's coins are back at 0, so the next result cannot pay the same 30 again.
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 0);
}

TEST_F(ScreenFlowTest, AWinCreditsTheCoinsCountsThemUpAndItsClaimSavesTheNextLevelBeforeBuildingIt) {
  StartAndBuildTower();
  Button("Menu", "Start Button").Click();
  StepFrames(10);
  StaticManager::moneyCollectedOnLevel = 500;
  Screens().ShowWinScreen();
  Engine::UI::Label& reward = *FindObject("Reward")->GetComponent<Engine::UI::Label>();
  // The money is credited while the window is opening, with no claim pressed yet.
  ASSERT_GT(StepUntil([&] { return State().playerData->money == 500; }, 240), 0);
  ASSERT_GT(StepUntil([&] { return reward.Text() != "0"; }, 240), 0);
  // The count runs for 0.3 s and ends on the level's coins.
  EXPECT_LT(std::stoi(reward.Text()), 500);
  // At 120 frames a second, 0.3 s is 36 frames. The wait above has already used the first of them,
  // so at least 30 must remain; a label that jumped straight to 500 would fail here.
  EXPECT_GE(StepUntil([&] { return reward.Text() == "500"; }, 60), 30);
  ASSERT_TRUE(WaitForClaim("Win Window"));
  Button("Win Window", "Claim Button").Click();
  // No frame is stepped after the click, so the level, the money and the new tower must all be in
  // place when the click returns.
  EXPECT_EQ(store.GetInt(StaticManager::kLevelKey), 1);
  EXPECT_EQ(Saved().money, 500);
  EXPECT_EQ(BlockCount(), 30);  // level 1's tower, built at once
  EXPECT_EQ(Lines("Analytics - LevelWin: currentLevel: 1 levelName: 0 "), 1);
  EXPECT_EQ(Lines("Analytics - LevelStart: currentLevel: 2 levelName: 1 "), 1);
}

TEST_F(ScreenFlowTest, TheRoadOfTwoLevelsFromTheMenuThroughAWinAndALoss) {
  StartAndBuildTower();
  SkipTutorial();
  EXPECT_EQ(Screens().LabelLevelId->Text(), "Level 0");
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  Button("Menu", "Start Button").Click();
  StepFrames(2);
  EXPECT_EQ(Screens().LabelLevelIdInGame->Text(), "Level 0");
  EXPECT_EQ(FindObject("Current Level")->GetComponent<Engine::UI::Label>()->Text(), "0");
  EXPECT_EQ(FindObject("Next Level")->GetComponent<Engine::UI::Label>()->Text(), "1");

  // Every block in the character's colour: one long press takes it down to the platform.
  ArrangeColours(BlockCount());
  PressFinger();
  // The finger stays down for the whole fall; the limit is 10 seconds of frames.
  ASSERT_GT(StepUntil([] { return GameController::IsWin; }, 120 * 10), 0);
  ASSERT_TRUE(WaitForClaim("Win Window"));
  EXPECT_EQ(State().playerData->money, 500);
  // Until the claim the store still names level 0, although the 500 coins are already in the live
  // record.
  EXPECT_EQ(store.GetInt(StaticManager::kLevelKey), 0);  // saved only by the claim
  // Lifted before the claim, so that the next level does not begin with a press still held.
  LiftFinger();
  Button("Win Window", "Claim Button").Click();
  StepFrames(2);
  EXPECT_EQ(store.GetInt(StaticManager::kLevelKey), 1);
  EXPECT_EQ(Saved().money, 500);
  EXPECT_EQ(BlockCount(), 30);
  EXPECT_EQ(Screens().LabelLevelIdInGame->Text(), "Level 1");
  EXPECT_EQ(FindObject("Current Level")->GetComponent<Engine::UI::Label>()->Text(), "1");
  EXPECT_EQ(FindObject("Next Level")->GetComponent<Engine::UI::Label>()->Text(), "2");
  EXPECT_EQ(Lines("Analytics - LevelWin: currentLevel: 1 levelName: 0 "), 1);
  EXPECT_EQ(Lines("Analytics - LevelStart: currentLevel: 2 levelName: 1 totalLevelsPlayed: 2 "), 1);

  // Level 1 with the top block in another colour: a tap kills.
  ASSERT_TRUE(StepUntilLanding());
  // With 0 blocks in the character's colour even the top one differs, which makes the first hit
  // deadly.
  ArrangeColours(0);
  PressFinger();
  StepFrames(3);
  LiftFinger();
  // The current character becomes null when it dies; the claim further down must bring a new one.
  ASSERT_GT(StepUntil([] { return CurrentCharacter() == nullptr; }, 240), 0);
  ASSERT_TRUE(WaitForClaim("Lose Window"));
  EXPECT_EQ(Lines("Analytics - LevelFailed: currentLevel: 2 levelName: 1 "), 1);
  Button("Lose Window", "Claim Button").Click();
  StepFrames(2);
  EXPECT_EQ(store.GetInt(StaticManager::kLevelKey), 1);
  EXPECT_EQ(StaticManager::levelID, 1);
  EXPECT_EQ(BlockCount(), 30);
  EXPECT_NE(CurrentCharacter(), nullptr);
  // The lost level collected nothing, so the claim leaves the 500 from the win as they were.
  EXPECT_EQ(Saved().money, 500);
  EXPECT_EQ(FindObject("Current Level")->GetComponent<Engine::UI::Label>()->Text(), "1");
  EXPECT_EQ(Lines("Analytics - LevelWin:"), 1);
  // Three starts by now: level 0, level 1 and its replay. The loss raised only the total;
  // currentLevel stays at the 2 that the win gave it.
  EXPECT_EQ(Lines("Analytics - LevelStart: currentLevel: 2 levelName: 1 totalLevelsPlayed: 3 "), 1);
}

TEST_F(ScreenFlowTest, OnTheMenuNoTouchReachesTheCharacter) {
  StartAndBuildTower();
  SkipTutorial();
  Engine::UI::UIRaycaster& ui = *FindObject("Canvas")->GetComponent<Engine::UI::UIRaycaster>();
  ui.SetScreenSize(720.0f, 1280.0f);
  // With every block in the character's colour, a press that leaked through would break blocks and
  // raise CurrNumberBlock. In mixed colours a count of 0 would prove less.
  ArrangeColours(BlockCount());
  // Down on the menu (away from the upgrade cards), held for a second: it belongs to the start
  // control, and no block breaks.
  Engine::Input& input = scene->GetInput();
  input.QueueFingerDownOnScreen(0, 360.0f, 500.0f);
  StepFrames(120);
  EXPECT_TRUE(ui.IsPressing(0));
  EXPECT_EQ(Controller().CurrNumberBlock, 0);
  // Released where it went down, which the start control takes as a click.
  input.QueueFingerUp(0, 360.0f, 500.0f);
  StepFrames(1);
  EXPECT_EQ(State().gameStatus, GameStatus::Ride);  // and its release started the game
  // In play the same press goes to the character (in the colours again: landings recolour it).
  ArrangeColours(BlockCount());
  input.QueueFingerDownOnScreen(0, 360.0f, 900.0f);
  ASSERT_GT(StepUntil([] { return Controller().CurrNumberBlock > 0; }, 240), 0);
  EXPECT_FALSE(ui.IsPressing(0));
}

// A reflex tap lands where a result's claim button will be while the window is up but the button
// has not scaled in yet: it claims nothing. Once the button shows, a tap on it claims.
TEST_F(ScreenFlowTest, AResultsClaimButtonTakesTapsOnlyOnceItHasScaledIn) {
  struct Case {
    const char* window;
    void (Vantor::UI::UIManager::*show)();
  };
  const Case cases[] = {{"Win Window", &Vantor::UI::UIManager::ShowWinScreen},
                        {"Lose Window", &Vantor::UI::UIManager::ShowLoseSrceen}};
  for (const Case& result : cases) {
    SCOPED_TRACE(result.window);
    // Each case builds a fresh scene, so references such as ui and claim must be fetched again
    // after this call.
    StartAndBuildTower();
    SkipTutorial();
    Engine::UI::UIRaycaster& ui = *FindObject("Canvas")->GetComponent<Engine::UI::UIRaycaster>();
    ui.SetScreenSize(720.0f, 1280.0f);
    Button("Menu", "Start Button").Click();
    StepFrames(10);
    (Screens().*result.show)();
    Engine::UI::Button& claim = Button(result.window, "Claim Button");
    // The centre is worked out once, while the button is still at scale 0, and used for both taps.
    // The same point first misses and later hits.
    const Engine::UI::Vector2 at = ui.Canvas().CanvasToScreen(
        claim.GetGameObject().GetComponent<Engine::UI::RectTransform>()->WorldRect().Center());
    const auto tap = [&] {
      scene->GetInput().QueueFingerDownOnScreen(0, at.x, at.y);
      StepFrames(1);
      // Read between press and release, because the raycaster holds the finger only while it is
      // down.
      const bool overGui = ui.IsPressing(0);
      scene->GetInput().QueueFingerUp(0, at.x, at.y);
      StepFrames(1);
      return overGui;
    };
    // Counted after the menu's start button has logged its own line. Claiming either result starts
    // a level, so one more such line is the sign of a claim for both windows.
    const int startsBefore = Lines("Analytics - LevelStart:");

    // The window has faded in and takes touches, but its button is still at scale 0.
    const Engine::UI::CanvasGroup& group = *FindObject(result.window)->GetComponent<Engine::UI::CanvasGroup>();
    // The group must be fully open to touches first. Otherwise the early tap could miss because of
    // the fade, and the test would say nothing about the button's scale.
    ASSERT_GT(StepUntil([&] { return group.Alpha() == 1.0f && group.interactable && group.blocksRaycasts; }, 240), 0);
    ASSERT_TRUE(claim.interactable);
    ASSERT_EQ(claim.GetTransform().LocalScale().x, 0.0f);
    EXPECT_FALSE(tap());
    EXPECT_EQ(Lines("Analytics - LevelStart:"), startsBefore);

    ASSERT_TRUE(WaitForClaim(result.window));
    EXPECT_TRUE(tap());
    EXPECT_EQ(Lines("Analytics - LevelStart:"), startsBefore + 1);
    EXPECT_EQ(State().gameStatus, GameStatus::Ride);
  }
}

// Needs only a bare scene, without the game's fixture. The services are declared before the scene,
// so they are destroyed after it.
TEST(LevelProgression, RunsDownFromFullAsTheCharacterNearsTheEndOnceItsDistanceIsSet) {
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
  Engine::Transform& start = scene.CreateGameObject("Start")->GetTransform();
  Engine::Transform& end = scene.CreateGameObject("End")->GetTransform();
  Engine::Transform& player = scene.CreateGameObject("Player")->GetTransform();
  end.SetLocalPosition({-12.0f, 5.0f, 0.0f});
  auto* slider = scene.CreateGameObject("Bar")->AddComponent<Engine::UI::Slider>();
  auto* progression = scene.CreateGameObject("Progression")->AddComponent<LevelProgression>();
  progression->startPoint = &start;
  progression->endPoint = &end;
  progression->playerTransform = &player;
  progression->progressionSlider = slider;
  player.SetLocalPosition({-4.0f, 0.0f, 0.0f});
  scene.Frame(0.01f);
  // The player is already 8 from the end, but without SetDistance the frame must leave the slider
  // alone.
  EXPECT_EQ(slider->Value(), 0.0f);  // idle until set
  progression->SetDistance();
  // The full length is the x distance from start to end, |0 - (-12)| = 12. The bar begins full
  // even though the player stands at -4; the next frame brings it to |-4 - (-12)| = 8.
  EXPECT_EQ(slider->MaxValue(), 12.0f);
  EXPECT_EQ(slider->Value(), 12.0f);
  scene.Frame(0.01f);
  EXPECT_EQ(slider->Value(), 8.0f);  // only x counts
  player.SetLocalPosition({-11.5f, 0.0f, 0.0f});
  scene.Frame(0.01f);
  // The distance left is |-11.5 - (-12)| = 0.5, which is below 1 and so shown as 0.
  EXPECT_EQ(slider->Value(), 0.0f);  // within 1 of the end counts as there
  // |3 - (-2)| = 5; the differences in y and z are ignored.
  EXPECT_EQ(LevelProgression::FastDistance({3.0f, 1.0f, 0.0f}, {-2.0f, 9.0f, 4.0f}), 5.0f);
}

}  // namespace
