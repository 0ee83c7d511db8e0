#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "game_scene_fixture.h"
#include "ui/in_game_screen.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

class InGameScreenTest : public GameSceneTest {
 protected:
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
  const Case cases[] = {{25, 7}, {30, 7}, {35, 7}, {36, 9}, {40, 9}, {48, 9}, {49, 10}, {75, 12}, {100, 15}};
  StartAndBuildTower();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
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
    EXPECT_EQ(Character().OnDestroyBlock.SubscriberCount(), 1u);
    EndScene();
  }
}

TEST_F(InGameScreenTest, LabelsShowTheLevelNumbers) {
  StartAndBuildTower();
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
  for (int i = 0; i < 6; ++i) Character().OnDestroyBlock.Raise(i + 1);
  ASSERT_EQ(ProgressBar().Value(), 6.0f);
  Generator().RestartLevel();
  StepFrames(1);
  EXPECT_EQ(ProgressBar().Value(), 0.0f);
  EXPECT_EQ(ProgressBar().MaxValue(), 25.0f);
  Character().OnDestroyBlock.Raise(1);
  EXPECT_EQ(ProgressBar().Value(), 1.0f);
}

}  // namespace
