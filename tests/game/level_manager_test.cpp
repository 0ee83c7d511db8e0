#include "game/level_manager.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/object.h"
#include "game/static_manager.h"
#include "game_scene_fixture.h"

namespace {

class LevelManagerTest : public GameSceneTest {
 protected:
  // Looks the manager up through the game state on each call, so it must be used after the scene
  // has started.
  static Vantor::Level::LevelManager& Levels() { return *State().levelManager; }
};

TEST_F(LevelManagerTest, StartUpRemovesThePlaceholdersThatAreSet) {
  struct Case {
    bool level;
    bool player;
  };
  const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", player " << c.player);
    StartScene();
    Engine::GameObject* levelPlaceholder = scene->CreateGameObject("Level Placeholder");
    Engine::GameObject* playerPlaceholder = scene->CreateGameObject("Player Placeholder");
    // A child goes with its placeholder; an unrelated object stays.
    Engine::Ref<Engine::GameObject> child = scene->CreateGameObject("Piece", &levelPlaceholder->GetTransform());
    Engine::Ref<Engine::GameObject> bystander = scene->CreateGameObject("Bystander");
    // These references turn false once their object is destroyed, so they can be tested after the
    // step, when the raw pointers may dangle.
    Engine::Ref<Engine::GameObject> levelRef = levelPlaceholder;
    Engine::Ref<Engine::GameObject> playerRef = playerPlaceholder;
    // Both objects exist in every case; one that is not assigned must survive the step.
    if (c.level) Levels().currentLevel = levelPlaceholder;
    if (c.player) Levels().currentPlayer = playerPlaceholder;

    StepFrames(1);

    EXPECT_EQ(static_cast<bool>(levelRef), !c.level);
    EXPECT_EQ(static_cast<bool>(child), !c.level);
    EXPECT_EQ(static_cast<bool>(playerRef), !c.player);
    EXPECT_TRUE(bystander);
    EXPECT_TRUE(ErrorLines().empty());
  }
}

TEST_F(LevelManagerTest, OnlyTheFirstCallRemovesAnything) {
  StartScene();
  Engine::Ref<Engine::GameObject> level = scene->CreateGameObject("Level Placeholder");
  Engine::Ref<Engine::GameObject> player = scene->CreateGameObject("Player Placeholder");
  Levels().currentLevel = level;
  Levels().currentPlayer = player;
  StepFrames(1);
  ASSERT_FALSE(level);
  ASSERT_FALSE(player);
  // Counted after the removal, so any further loss or gain shows up as a difference.
  const std::size_t objects = scene->ObjectCount();

  // Later calls find nothing left to remove and do not fail.
  Levels().LoadLevelFromResources();
  State().LoadNextLevel();
  StepFrames(1);
  EXPECT_EQ(scene->ObjectCount(), objects);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(LevelManagerTest, TwoCallsInOneFrameRemoveThePlaceholdersOnce) {
  StartScene();
  // Start-up runs in this frame with no placeholders assigned, which leaves the removal below to
  // the two direct calls.
  StepFrames(1);
  const std::size_t before = scene->ObjectCount();
  Engine::Ref<Engine::GameObject> level = scene->CreateGameObject("Level Placeholder");
  Engine::Ref<Engine::GameObject> player = scene->CreateGameObject("Player Placeholder");
  Levels().currentLevel = level;
  Levels().currentPlayer = player;
  Levels().LoadLevelFromResources();
  // No frame passes between the calls, so the second one comes before the step that completes the
  // removal.
  Levels().LoadLevelFromResources();
  StepFrames(1);
  EXPECT_FALSE(level);
  EXPECT_FALSE(player);
  EXPECT_EQ(scene->ObjectCount(), before);
  EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
