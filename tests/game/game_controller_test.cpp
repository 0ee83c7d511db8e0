/*
 * Drives the controller in the real scene and checks how landings recolour the tower and the
 * character, how broken blocks move the counters, and what losing the character does. Tests start
 * through StartBeforeFirstLanding, after the tower is built but before any recolouring, so that
 * landings counted in a test keep step with the controller's own count. Some tests let physics
 * make the landings through StepUntilLanding; others call UpdateMaterialBlockAndPlayer directly,
 * which leaves the tower unbroken. Colours are checked by way of the static CurrColorBlocks, whose
 * entries index AllLayersCakeInBlock.
 */
#include "game/game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/block.h"
#include "game/generate_manager.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "game/structure_layer.h"
#include "game_scene_fixture.h"

namespace {

// Colours the recolouring draws from: entries 0, 1 and 2.
constexpr int kDrawnColours = 3;

class GameControllerTest : public GameSceneTest {
 protected:
  // A tower built and its character still on its first fall: nothing has been recoloured yet.
  void StartBeforeFirstLanding(int level = 0) {
    store.SetInt("LevelID", level);
    StartScene();
    // Compared later rather than expected to be zero: the recorder belongs to the fixture and
    // outlives each scene that a looping test starts.
    const int jumps = Plays(Clips().jumpClip);
    StepFrames(kFramesToFirstTower);
    ASSERT_TRUE(Controller().FinishPlatform);
    ASSERT_EQ(Plays(Clips().jumpClip), jumps) << "the character has landed already";
  }

  // The entries of the drawn colours that show this material (a palette may hold a colour twice).
  static std::vector<int> DrawnEntriesOf(const Engine::MaterialPtr& material) {
    std::vector<int> entries;
    for (int i = 0; i < kDrawnColours; ++i) {
      // The at() throws if the controller holds fewer than three colours.
      if (Controller().AllLayersCakeInBlock.at(static_cast<std::size_t>(i))->MaterialForPlayer == material) {
        entries.push_back(i);
      }
    }
    return entries;
  }

  // Looked up at each call because a rebuild puts a new list in place; do not keep the reference
  // over one.
  static const StructureLayerList& Runs() { return *Controller().CurrStructureLayers; }

  // Every standing block of every run shows the colour its entry of CurrColorBlocks names (the one
  // entry for all runs of a single-colour tower), and every entry differs from `before`.
  static void ExpectEveryRunRecoloured(const std::vector<int>& before) {
    const std::vector<int>& now = GameController::CurrColorBlocks;
    const bool single = Generator().CurrTypeColorLayer == TypeColorLayer::Single;
    // The size checks are fatal because the loops below use one index for `now`, `before` and the
    // runs.
    ASSERT_EQ(now.size(), single ? 1u : Runs().size());
    ASSERT_EQ(before.size(), now.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
      EXPECT_NE(now[i], before[i]) << "entry " << i << " kept its colour";
      EXPECT_GE(now[i], 0);
      EXPECT_LT(now[i], kDrawnColours);
    }
    for (std::size_t run = 0; run < Runs().size(); ++run) {
      // A single-colour tower has one entry for all its runs: with `now` = {2}, run 5 reads now[0]
      // and so colour 2.
      const auto& colour = Controller().AllLayersCakeInBlock.at(static_cast<std::size_t>(now[single ? 0 : run]));
      EXPECT_EQ(Runs()[run]->ChangeLayerInBlock, colour) << "run " << run;
      for (const Engine::Ref<Block>& block : Runs()[run]->BlocksInLayer) {
        // A broken block leaves an empty reference in its run.
        if (block) {
          EXPECT_EQ(block->CurrLayerCake(), colour) << "run " << run << ", block " << block->ID;
        }
      }
    }
  }
};

TEST_F(GameControllerTest, TheCharacterTakesTwoRandomColoursThenTheColourOfTheBlockUnderIt) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    ASSERT_NO_FATAL_FAILURE(StartBeforeFirstLanding(level));
    PlayerController& character = *CurrentCharacter();
    // The entries the last random colour may have come from; entry 0 before the first.
    std::vector<int> lastRandom{0};
    int randomTurnsOffTheBlock = 0;
    for (int landing = 1; landing <= 30; ++landing) {
      SCOPED_TRACE(testing::Message() << "landing " << landing);
      Block* block = TopBlock();
      Controller().UpdateMaterialBlockAndPlayer(block);
      if (landing % 3 == 0) {
        // The block's colour is read after the call, so this is the one it was just given, not the
        // one it was landed on with.
        EXPECT_EQ(character.CurrMaterial, block->CurrLayerCake()->MaterialForPlayer);
        // lastRandom stays as it is over the block's turn: the draw of landing 4 is held against
        // that of landing 2, not against the colour taken at landing 3.
        continue;
      }
      std::vector<int> possible;
      for (int entry : DrawnEntriesOf(character.CurrMaterial)) {
        // An entry is possible if some candidate for the last draw differs from it. After {1} only
        // 0 and 2 pass; after {0, 2}, one material held twice, all three do.
        const bool differs = std::any_of(lastRandom.begin(), lastRandom.end(), [&](int last) { return last != entry; });
        if (differs) possible.push_back(entry);
      }
      ASSERT_FALSE(possible.empty()) << "not a drawn colour, or the entry of the last random colour again";
      lastRandom = possible;
      randomTurnsOffTheBlock += character.CurrMaterial == block->CurrLayerCake()->MaterialForPlayer ? 0 : 1;
    }
    // A character that copied the block every time could pass the checks above; over twenty random
    // turns it must differ at least once.
    EXPECT_GT(randomTurnsOffTheBlock, 0) << "the random turns always matched the block";
    EndScene();
  }
}

// The landings here come from physics, so a landing that failed to reach the controller would
// shift the block's turn away from landings 3, 6 and 9.
TEST_F(GameControllerTest, EveryThirdLandingPutsTheCharacterInTheColourOfItsBlock) {
  ASSERT_NO_FATAL_FAILURE(StartBeforeFirstLanding());
  for (int landing = 1; landing <= 9; ++landing) {
    SCOPED_TRACE(landing);
    ASSERT_TRUE(StepUntilLanding());
    if (landing % 3 == 0) {
      EXPECT_EQ(CurrentCharacter()->CurrMaterial, TopBlock()->CurrLayerCake()->MaterialForPlayer);
    }
  }
}

// The finish platform is no block: on the character's turn to take a block's colour it keeps
// the one it wears, and the count starts over.
TEST_F(GameControllerTest, ALandingWithoutABlockLeavesTheCharactersColourOnItsBlockTurn) {
  ASSERT_NO_FATAL_FAILURE(StartBeforeFirstLanding());
  PlayerController& character = *CurrentCharacter();
  // Two calls use up the random turns, so the null call falls on the block's turn.
  Controller().UpdateMaterialBlockAndPlayer(TopBlock());
  Controller().UpdateMaterialBlockAndPlayer(TopBlock());
  const Engine::MaterialPtr worn = character.CurrMaterial;
  Controller().UpdateMaterialBlockAndPlayer(nullptr);
  EXPECT_EQ(character.CurrMaterial, worn);
  // Counting afresh, the third of these calls is the block's turn. Had the null call left the
  // count waiting, the first would have been.
  Controller().UpdateMaterialBlockAndPlayer(TopBlock());
  Controller().UpdateMaterialBlockAndPlayer(TopBlock());
  Controller().UpdateMaterialBlockAndPlayer(TopBlock());
  EXPECT_EQ(character.CurrMaterial, TopBlock()->CurrLayerCake()->MaterialForPlayer);
}

// Each landing gives every run a colour other than its own; a single-colour tower stays one
// colour throughout.
TEST_F(GameControllerTest, EveryLandingGivesEveryRunANewColour) {
  struct Case {
    int level;
    TypeColorLayer type;
  };
  const Case cases[] = {{0, TypeColorLayer::Multy}, {1, TypeColorLayer::Single}, {3, TypeColorLayer::Multy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    ASSERT_NO_FATAL_FAILURE(StartBeforeFirstLanding(c.level));
    ASSERT_EQ(Generator().CurrTypeColorLayer, c.type);
    for (int landing = 1; landing <= 6; ++landing) {
      SCOPED_TRACE(testing::Message() << "landing " << landing);
      // A copy, since the landing changes the static list itself.
      const std::vector<int> before = GameController::CurrColorBlocks;
      const Engine::MaterialPtr topBefore = TopBlock()->CurrLayerCake()->MaterialForPlayer;
      ASSERT_TRUE(StepUntilLanding());
      ExpectEveryRunRecoloured(before);
      // Only the single-colour tower must show a new material. A multi-colour palette may hold one
      // colour at entries 0 and 2, so a run going from 0 to 2 gets a new entry and looks the same.
      if (c.type == TypeColorLayer::Single) {
        EXPECT_NE(TopBlock()->CurrLayerCake()->MaterialForPlayer, topBefore);
      }
    }
    // Many more draws than landings would give in a test.
    for (int call = 0; call < 60; ++call) {
      const std::vector<int> before = GameController::CurrColorBlocks;
      Controller().UpdateMaterialBlockAndPlayer(TopBlock());
      ExpectEveryRunRecoloured(before);
      if (HasFailure()) break;
    }
    EndScene();
  }
}

TEST_F(GameControllerTest, DestroyBlockCountsEveryBlockAndMovesOnThroughTheRuns) {
  ASSERT_NO_FATAL_FAILURE(StartBeforeFirstLanding());
  const int n = BlockCount();
  // The ID of the last block of each run.
  std::vector<int> runEnds;
  int end = -1;
  // Adding the sizes up from -1 gives IDs: runs of 4 and 5 blocks end at 3 and 8.
  for (const auto& run : Runs()) runEnds.push_back(end += run->CountBlockInLayer);
  ASSERT_EQ(end, n - 1);
  ASSERT_GT(runEnds.size(), 1u);

  for (int id = 0; id < n; ++id) {
    SCOPED_TRACE(id);
    Controller().DestroyBlock(id);
    EXPECT_EQ(Controller().CurrNumberBlock, id + 1);
    // No frame has run since the call, so the object is still there and only queued; after a frame
    // BlockAt would dereference an empty reference.
    EXPECT_TRUE(BlockAt(id).GetGameObject().IsDestroyQueued());
    int runsBrokenThrough = 0;
    // A run counts from the break of its last block: with ends 3 and 8, ID 3 gives 1, ID 7 still 1
    // and ID 8 gives 2.
    for (int last : runEnds) runsBrokenThrough += last <= id ? 1 : 0;
    EXPECT_EQ(Controller().CurrNumberLayer, runsBrokenThrough);
  }
  StepFrames(1);
  for (int id = 0; id < n; ++id) EXPECT_FALSE(Standing(id)) << id;
  EXPECT_EQ(Controller().CurrNumberBlock, n);
  EXPECT_EQ(Controller().CurrNumberLayer, static_cast<int>(runEnds.size()));

  Generator().RestartLevel();
  StepFrames(1);
  EXPECT_EQ(Controller().CurrNumberBlock, 0);
  EXPECT_EQ(Controller().CurrNumberLayer, 0);
  // Counting starts again from the new tower's own block 0.
  Controller().DestroyBlock(0);
  EXPECT_EQ(Controller().CurrNumberBlock, 1);
}

TEST_F(GameControllerTest, DestroyPlayerOpensTheLoseScreenAndRemovesTheCharacter) {
  ASSERT_NO_FATAL_FAILURE(StartBeforeFirstLanding());
  // Set to Ride so that the change to Menu can be seen.
  State().gameStatus = GameStatus::Ride;
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
  const Engine::Ref<PlayerController> character = CurrentCharacter();
  Controller().DestroyPlayer();
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
  StepFrames(1);
  EXPECT_FALSE(character);
  EXPECT_FALSE(Controller().CurrPlayerController);
  EXPECT_EQ(Controller().CurrNumberBlock, 0);
  for (int id = 0; id < BlockCount(); ++id) EXPECT_TRUE(Standing(id)) << id;
}

}  // namespace
