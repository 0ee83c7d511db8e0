#include "game/finish_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/collider.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "game/structure_layer.h"
#include "game_scene_fixture.h"

namespace {

class FinishPlatformTest : public GameSceneTest {
 protected:
  void SetUp() override {
    StartAndBuildTower();
    State().gameStatus = GameStatus::Ride;
  }

  static FinishPlatform& Platform() { return *Controller().FinishPlatform; }

  // The platform touched by an object with that tag.
  static void TouchPlatformWith(const std::string& tag) {
    Engine::GameObject& character = CurrentCharacter()->GetGameObject();
    Platform().OnCollisionEnter(Engine::Collision{character.GetComponent<Engine::Collider>(), &character, tag,
                                                  Platform().GetTransform().Position()});
  }
};

TEST_F(FinishPlatformTest, OnlyThePlayerWinsAndOnlyOnce) {
  // Coins picked up on the way, which a win replaces.
  constexpr int kPickedUp = 37;
  StaticManager::moneyCollectedOnLevel = kPickedUp;
  for (const char* tag : {"Block", "Finish", "", "player", "Untagged"}) {
    SCOPED_TRACE(tag);
    TouchPlatformWith(tag);
    EXPECT_FALSE(GameController::IsWin);
    EXPECT_EQ(StaticManager::moneyCollectedOnLevel, kPickedUp);
    EXPECT_EQ(State().gameStatus, GameStatus::Ride);
    EXPECT_EQ(Plays(Clips().winClip), 0);
  }

  TouchPlatformWith("Player");
  EXPECT_TRUE(GameController::IsWin);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 500);
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  EXPECT_EQ(Plays(Clips().winClip), 1);

  // A second touch of the same level pays nothing and shows nothing.
  StaticManager::moneyCollectedOnLevel = kPickedUp;
  State().gameStatus = GameStatus::Ride;
  TouchPlatformWith("Player");
  EXPECT_TRUE(GameController::IsWin);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, kPickedUp);
  EXPECT_EQ(State().gameStatus, GameStatus::Ride);
  EXPECT_EQ(Plays(Clips().winClip), 1);
}

TEST_F(FinishPlatformTest, ANewTowerCanBeWonAgain) {
  TouchPlatformWith("Player");
  ASSERT_TRUE(GameController::IsWin);
  StaticManager::Restart();
  Generator().RestartLevel();
  StepFrames(1);
  EXPECT_FALSE(GameController::IsWin);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 0);
  TouchPlatformWith("Player");
  EXPECT_TRUE(GameController::IsWin);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 500);
  EXPECT_EQ(Plays(Clips().winClip), 2);
}

// A held finger on a tower all of the character's colour breaks every block and wins.
TEST_F(FinishPlatformTest, AHoldThroughATowerOfItsOwnColourWins) {
  SkipTutorial();
  const int n = BlockCount();
  ArrangeColours(n);
  PlayerController& character = *CurrentCharacter();
  std::vector<int> runEnds;
  int end = -1;
  for (const auto& run : *Controller().CurrStructureLayers) runEnds.push_back(end += run->CountBlockInLayer);
  std::vector<int> layerAtBreak;
  character.OnDestroyBlock.Subscribe(this, [&](int) { layerAtBreak.push_back(Controller().CurrNumberLayer); });
  const int jumps = Plays(Clips().jumpClip);
  ASSERT_EQ(StaticManager::moneyCollectedOnLevel, 0);

  PressFinger();
  // About a dozen blocks a second; far more time than that.
  ASSERT_GT(StepUntil([] { return GameController::IsWin; }, n * 30), 0);

  EXPECT_EQ(Controller().CurrNumberBlock, n);
  for (int id = 0; id < n; ++id) EXPECT_FALSE(Standing(id)) << id;
  EXPECT_EQ(Plays(Clips().destroyBlockClip), n);
  // The event is raised before the block is counted: it sees the run the block belonged to.
  ASSERT_EQ(layerAtBreak.size(), static_cast<std::size_t>(n));
  for (int id = 0; id < n; ++id) {
    int runsBefore = 0;
    for (int last : runEnds) runsBefore += last < id ? 1 : 0;
    EXPECT_EQ(layerAtBreak[static_cast<std::size_t>(id)], runsBefore) << id;
  }
  EXPECT_EQ(Controller().CurrNumberLayer, static_cast<int>(runEnds.size()));
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 500);
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  EXPECT_FALSE(PlayerController::IsDescent);
  EXPECT_TRUE(character.anim->IsTriggerSet("Finish"));

  // The character stays on the platform: no more wins, bounces or sounds.
  const float onPlatform = character.GetTransform().Position().y;
  StepFrames(240);
  EXPECT_NEAR(character.GetTransform().Position().y, onPlatform, 0.01f);
  EXPECT_EQ(Plays(Clips().winClip), 1);
  EXPECT_EQ(Plays(Clips().jumpClip), jumps);
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 500);
}

}  // namespace
