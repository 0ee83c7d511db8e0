/*
 * These tests drive the in-game HUD through a full scene from the fixture: they raise
 * block-destroyed events, change levels, money and game state, then read the labels, progress bar,
 * gauge and counters back. Tests that need a given level write it to the store before the scene
 * starts, because the first tower takes its level from there. A block event moves the HUD at once,
 * while draining, pulsing and money counting need frames to be stepped. Level, charge and level
 * money are static state, so they belong to no single scene object.
 */
#include "ui/in_game_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "game_scene_fixture.h"
#include "scene/scene_values.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

class InGameScreenTest : public GameSceneTest {
 protected:
  // Each accessor looks its component up again on every call, so it keeps working after a test
  // ends one scene and builds another.
  std::string CurrentLevelLabel() const { return FindComponentOn<Engine::UI::Label>("Current Level")->Text(); }
  std::string NextLevelLabel() const { return FindComponentOn<Engine::UI::Label>("Next Level")->Text(); }
  Engine::UI::Slider& ProgressBar() const { return *FindComponentOn<Engine::UI::Slider>("Progress Bar"); }
  PlayerController& Character() const { return *Controller().CurrPlayerController; }
};

TEST_F(InGameScreenTest, RestartLevelSetsTheBoostFiguresForTheTower) {
  struct Case {
    int blocks;
    // Blocks a charged character may break: k + k / 2, k the truncated square root.
    int blocksUnderCharge;
  };
  // The cases sit on both sides of the square numbers, where the figure jumps: 35 gives k = 5 and
  // 5 + 2 = 7, 36 gives k = 6 and 6 + 3 = 9, 48 still gives 9, and 49 gives 7 + 3 = 10.
  const Case cases[] = {{25, 7}, {30, 7}, {35, 7}, {36, 9}, {40, 9}, {48, 9}, {49, 10}, {75, 12}, {100, 15}};
  StartAndBuildTower();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    // No case expects -1, so a figure left over from the previous pass cannot satisfy the check.
    Character().countDestroyBlockUnderCharge = -1;
    Hud().RestartLevel(c.blocks);
    EXPECT_EQ(Character().countDestroyBlockUnderCharge, c.blocksUnderCharge);
    EXPECT_EQ(ProgressBar().MaxValue(), static_cast<float>(c.blocks));
    EXPECT_EQ(ProgressBar().Value(), 0.0f);
    Hud().Unsubscribe();
  }
}

TEST_F(InGameScreenTest, TheFirstTowerSetsTheHud) {
  struct Case {
    int storedLevel;
    int blocks;
    int blocksUnderCharge;
  };
  // Each level adds five blocks to a base of 25, so level 10 has 25 + 50 = 75, and k = 8 then
  // allows 8 + 4 = 12 under charge.
  const Case cases[] = {{0, 25, 7}, {1, 30, 7}, {2, 35, 7}, {3, 40, 9}, {10, 75, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedLevel);
    store.SetInt("LevelID", c.storedLevel);
    StartAndBuildTower();
    EXPECT_EQ(CurrentLevelLabel(), std::to_string(c.storedLevel));
    EXPECT_EQ(NextLevelLabel(), std::to_string(c.storedLevel + 1));
    EXPECT_EQ(ProgressBar().MaxValue(), static_cast<float>(c.blocks));
    EXPECT_EQ(ProgressBar().Value(), 0.0f);
    EXPECT_EQ(Character().countDestroyBlockUnderCharge, c.blocksUnderCharge);
    // A second subscriber would count each broken block twice.
    EXPECT_EQ(Character().OnDestroyBlock.SubscriberCount(), 1u);
    EndScene();
  }
}

TEST_F(InGameScreenTest, LabelsShowTheLevelNumbers) {
  StartAndBuildTower();
  // The last two values bracket the limit: kIntMax - 1 still has a next level, while adding one to
  // kIntMax would overflow a signed int.
  for (int level : {0, 4, 99, kIntMax - 1, kIntMax}) {
    SCOPED_TRACE(level);
    StaticManager::levelID = level;
    Hud().RestartLevel(25);
    EXPECT_EQ(CurrentLevelLabel(), std::to_string(level));
    // The next number stops at the largest level.
    EXPECT_EQ(NextLevelLabel(), std::to_string(level == kIntMax ? level : level + 1));
    Hud().Unsubscribe();
  }
}

TEST_F(InGameScreenTest, RestartLevelClearsTheProgressOfTheLastTower) {
  StartAndBuildTower();
  // The arguments 1 to 6 add up to 21, so a bar at 6 shows that it counts events and does not sum
  // what they carry.
  for (int i = 0; i < 6; ++i) Character().OnDestroyBlock.Raise(i + 1);
  ASSERT_EQ(ProgressBar().Value(), 6.0f);
  Generator().RestartLevel();
  StepFrames(1);
  EXPECT_EQ(ProgressBar().Value(), 0.0f);
  EXPECT_EQ(ProgressBar().MaxValue(), 25.0f);
  // Exactly 1 shows that the restarted HUD listens once: a lost subscription would leave 0 and a
  // doubled one would give 2.
  Character().OnDestroyBlock.Raise(1);
  EXPECT_EQ(ProgressBar().Value(), 1.0f);
}

// Level 1 has 30 blocks, so the gauge has 7 steps. No frame is stepped between the raises, which
// keeps the drain out of the filling figures.
TEST_F(InGameScreenTest, TheGaugeFillsAStepPerBlockChargesWhenFullAndDrainsInTheChargedTime) {
  store.SetInt("LevelID", 1);
  StartAndBuildTower();
  Engine::GameObject& gauge = *FindObject("Boost Gauge");
  Engine::UI::Image& fill = *FindComponentOn<Engine::UI::Image>("Fill");
  EXPECT_FALSE(gauge.ActiveSelf());
  // The first block shows the gauge at 0 and counts: one step of 1/7.
  Character().OnDestroyBlock.Raise(1);
  EXPECT_TRUE(gauge.ActiveSelf());
  EXPECT_NEAR(fill.FillAmount(), 1.0f / 7.0f, 1e-5f);
  // These make seven raises in all, and the charge has still not begun; it takes the eighth.
  for (int i = 0; i < 6; ++i) Character().OnDestroyBlock.Raise(1);
  EXPECT_FALSE(PlayerController::IsCharge);
  Character().OnDestroyBlock.Raise(1);  // full: the charge starts
  EXPECT_TRUE(PlayerController::IsCharge);
  EXPECT_EQ(fill.color, SceneValues::kChargeColour.ToColor());
  EXPECT_EQ(fill.FillAmount(), 1.0f);
  // While charged, blocks move the bar but not the gauge, which drains at 7 × 0.25 per second.
  const float bar = ProgressBar().Value();
  Character().OnDestroyBlock.Raise(1);
  EXPECT_EQ(ProgressBar().Value(), bar + 1.0f);
  EXPECT_EQ(fill.FillAmount(), 1.0f);
  // A full gauge lasts 1 / 1.75 s, about 68.6 frames at 120 a second. It must still show after 68
  // - 3 = 65 frames and be gone after 71, which leaves a few frames of tolerance either way.
  StepFrames(static_cast<int>(120.0f / 1.75f) - 3);
  EXPECT_TRUE(gauge.ActiveSelf());
  StepFrames(6);
  EXPECT_FALSE(gauge.ActiveSelf());
  EXPECT_EQ(fill.color, SceneValues::kChargeColour.ToColor());  // drained, the charge goes on
}

// Filling, the gauge keeps its size; full, it swells and settles over and over, never shrinking.
TEST_F(InGameScreenTest, TheGaugePulsesOnlyWhenFull) {
  store.SetInt("LevelID", 1);
  StartAndBuildTower();
  Engine::Transform& gauge = FindObject("Boost Gauge")->GetTransform();
  const Engine::Vector3 rest{1.0f, 1.0f, 1.0f};
  // Six of the seven steps leave the gauge just short of full.
  for (int i = 0; i < 6; ++i) Character().OnDestroyBlock.Raise(1);
  ASSERT_FALSE(PlayerController::IsCharge);
  for (int frame = 0; frame < 60; ++frame) {
    StepFrames(1);
    ASSERT_EQ(gauge.LocalScale(), rest) << "frame " << frame << " while filling";
  }
  // The drain took a little off, so a block or two more fill it.
  for (int i = 0; i < 4 && !PlayerController::IsCharge; ++i) Character().OnDestroyBlock.Raise(1);
  ASSERT_TRUE(PlayerController::IsCharge);
  // One whole pulse is sampled, so both its peak and its trough fall within the loop.
  const int pulseFrames = static_cast<int>(120.0f / InGameScreen::kPulsesPerSecond);
  float largest = 1.0f;
  // Starting well above the rest size means the check below 1.01 passes only if a sampled frame
  // really came back down.
  float smallest = 2.0f;
  for (int frame = 0; frame < pulseFrames; ++frame) {
    StepFrames(1);
    const Engine::Vector3 scale = gauge.LocalScale();
    EXPECT_EQ(scale.x, scale.y);
    largest = std::max(largest, scale.x);
    smallest = std::min(smallest, scale.x);
  }
  EXPECT_NEAR(largest, 1.0f + InGameScreen::kPulseGrowth, 1e-3f);
  EXPECT_GE(smallest, 1.0f);
  EXPECT_LT(smallest, 1.01f) << "the pulse settles between swells";
}

TEST_F(InGameScreenTest, LevelZeroHasNoGaugeAndAPausedGameDoesNotDrainIt) {
  StartAndBuildTower();
  Character().OnDestroyBlock.Raise(1);
  EXPECT_FALSE(FindObject("Boost Gauge")->ActiveSelf());
  // The level is read when a scene starts, so the first scene ends before the stored level
  // changes.
  EndScene();

  store.SetInt("LevelID", 2);
  StartAndBuildTower();
  for (int i = 0; i < 3; ++i) Character().OnDestroyBlock.Raise(1);
  Engine::UI::Image& fill = *FindComponentOn<Engine::UI::Image>("Fill");
  const float filled = fill.FillAmount();
  Hud().OpenPanelSettings();
  EXPECT_TRUE(FindObject("Settings Panel")->ActiveSelf());
  // Two seconds would empty the gauge if it drained, so exact equality shows the pause holds it.
  // The later second with the panel closed shows that the drain resumes.
  StepFrames(240);
  EXPECT_EQ(fill.FillAmount(), filled);
  Hud().ClosePanelSettings();
  EXPECT_FALSE(FindObject("Settings Panel")->ActiveSelf());
  StepFrames(120);
  EXPECT_LT(fill.FillAmount(), filled);
}

TEST_F(InGameScreenTest, MoneyCountersCountToEachValueAndTheLevelCounterIgnoresTheResultWindows) {
  StartAndBuildTower();
  SkipTutorial();
  State().gameStatus = GameStatus::Ride;
  // Several windows can hold a counter of the same name, so the search starts from the window and
  // matches the parent of each "Value" label. It throws when nothing matches, so the dereferences
  // below never see null.
  auto counter = [&](std::string_view window, std::string_view name) {
    for (Engine::UI::Label* label : FindObject(window)->GetComponentsInChildren<Engine::UI::Label>(true)) {
      if (label->GetGameObject().Name() == "Value" && label->GetTransform().Parent()->GetGameObject().Name() == name) {
        return label;
      }
    }
    throw std::runtime_error("no counter");
  };
  Engine::UI::Label& level = *counter("In Game", "Level Money");
  Engine::UI::Label& total = *counter("In Game", "Total Money");
  StaticManager::AddMoneyOnLevel(30);
  // A quarter of a second catches the count midway, strictly between 0 and 30, which a figure that
  // jumped to its target would fail.
  StepFrames(30);
  EXPECT_GT(std::stoi(level.Text()), 0);
  EXPECT_LT(std::stoi(level.Text()), 30);
  StepFrames(60);
  EXPECT_EQ(level.Text(), "30");
  // On a result window the level's counter keeps its figure; the total counts down as well as up.
  State().gameStatus = GameStatus::Menu;
  State().AddMoney(200);
  StaticManager::AddMoneyOnLevel(10);
  StepFrames(90);
  EXPECT_EQ(level.Text(), "30");
  EXPECT_EQ(total.Text(), "200");
  State().SubstractMoney(150);
  StepFrames(90);
  EXPECT_EQ(total.Text(), "50");
  // No frame is stepped before the check, so the reset must show at once and not count down.
  StaticManager::Restart();
  EXPECT_EQ(level.Text(), "0");
}

}  // namespace
