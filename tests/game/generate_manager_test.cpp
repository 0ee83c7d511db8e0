/*
 * Builds towers with the generate manager inside the real game scene and checks the result: where
 * blocks, finish platform and character stand, how blocks group into runs of one colour, and what
 * the game controller receives. A test starts with StartOnLevel, which runs the scene to its first
 * tower and keeps the whole colour list for later comparison; further builds go through the
 * generator directly, mostly after ClearTower. ExpectTower ties the layout, run, colour and
 * hand-over checks together and suits towers whose blocks are all made at once. Sweeps over seeds
 * set the random state just before a build, so that a failing seed can be repeated. The last two
 * tests take a tall tower, where blocks get their objects as the breaks come near.
 */
#include "game/generate_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/follow_camera.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/slider.h"
#include "game/block.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/static_manager.h"
#include "game/tower_size.h"
#include "game_scene_fixture.h"
#include "presentation/learn.h"
#include "tower_checks.h"

namespace {

// StartOnLevel has to come first in a test: it creates the scene that the helpers search and fills
// wholeList, against which the colour checks compare.
class GenerateManagerTest : public GameSceneTest {
 protected:
  // The scene on a stored level, run to the frame its first tower is built, before physics has
  // moved the character. The whole colour list is taken from the game controller before the
  // tower replaces it with the palette.
  void StartOnLevel(int level, std::uint64_t seed = 1) {
    // The level is stored before the scene is built on the store, so start-up finds it. The store
    // belongs to the fixture and outlives the scene, so a later call overwrites the level of the
    // call before.
    store.SetInt("LevelID", level);
    StartScene({}, seed);
    // One frame starts the scene but stays well short of the tower, which comes 0.3 s after start,
    // about 36 frames of 1/120 s.
    StepFrames(1);
    wholeList = Controller().AllLayersCakeInBlock;
    ASSERT_GE(wholeList.size(), 3u);
    // Stops in the frame that brings the character, after at most 48 frames in all. Running on
    // would let it fall away from the start height that ExpectLayout expects.
    for (int frame = 1; frame < kFramesToFirstTower && !Controller().CurrPlayerController; ++frame) StepFrames(1);
  }

  // Needs a live object named Tower in the scene, since FindObject gives null without one.
  Engine::Transform& TowerParent() const { return FindObject("Tower")->GetTransform(); }

  // Compares shared pointers, so a colour counts as listed when it is the same object, not when it
  // merely looks the same.
  bool InWholeList(const std::shared_ptr<LayerCake>& colour) const {
    return std::find(wholeList.begin(), wholeList.end(), colour) != wholeList.end();
  }

  // Maps the material a character wears back to its place in the whole list. The first entry wins
  // should two share a material, and -1 means that no entry has it.
  int WholeListIndexOfMaterial(const Engine::MaterialPtr& material) const {
    for (std::size_t i = 0; i < wholeList.size(); ++i) {
      if (wholeList[i]->MaterialForPlayer == material) return static_cast<int>(i);
    }
    return -1;
  }

  // Blocks, finish platform and character where they belong.
  void ExpectLayout(int n) {
    // Slots go down from the start position in steps of 0.35, and the finish platform takes slot
    // n. With n = 25 the last block is at s.y - 8.4 and the finish at s.y - 8.75. The list must
    // hold exactly n blocks, so this does not suit a tower made piece by piece.
    const Engine::Vector3 s = Generator().GetStartPosition();
    const BlockList& blocks = *Generator().CurrListBlocks;
    ASSERT_EQ(static_cast<int>(blocks.size()), n);
    Engine::Transform& parent = TowerParent();
    for (int k = 0; k < n; ++k) {
      SCOPED_TRACE(testing::Message() << "block " << k);
      ASSERT_TRUE(blocks[k]);
      const Block& block = *blocks[k];
      // IDs count from 0 and object names from 1: ID 24 is named Block 25.
      EXPECT_EQ(block.ID, k);
      EXPECT_EQ(block.GetGameObject().Name(), "Block " + std::to_string(k + 1));
      EXPECT_EQ(block.GetGameObject().Tag(), "Block");
      const Engine::Vector3 position = block.GetTransform().Position();
      EXPECT_NEAR(position.x, s.x, 1e-4);
      EXPECT_NEAR(position.y, s.y - 0.35 * k, 1e-4);
      EXPECT_NEAR(position.z, s.z, 1e-4);
      EXPECT_EQ(block.GetTransform().Rotation(), Engine::Quaternion::Identity());
      EXPECT_EQ(block.GetTransform().Parent(), &parent);
      // One object, drawn in its colour.
      EXPECT_EQ(block.GetTransform().ChildCount(), 0);
      const auto* renderer = block.GetGameObject().GetComponent<Engine::MeshRenderer>();
      ASSERT_NE(renderer, nullptr);
      // Compares r, g and b rather than the material objects, so a renderer may use a material
      // other than MaterialForBlock as long as it shows the same colour.
      const Engine::Color shown = renderer->material->GetMainColor();
      const Engine::Color colour = block.CurrLayerCake()->MaterialForBlock->GetMainColor();
      EXPECT_TRUE(shown.r == colour.r && shown.g == colour.g && shown.b == colour.b);
    }

    ASSERT_TRUE(Controller().FinishPlatform);
    const Engine::Transform& finish = Controller().FinishPlatform->GetTransform();
    EXPECT_NEAR(finish.Position().x, s.x, 1e-4);
    EXPECT_NEAR(finish.Position().y, s.y - 0.35 * n, 1e-4);
    EXPECT_NEAR(finish.Position().z, s.z, 1e-4);
    EXPECT_EQ(finish.Rotation(), Engine::Quaternion::Identity());
    // Finish platform and character are scene roots, while the blocks hang under Tower, so
    // whatever is done to that parent does not carry these two along.
    EXPECT_EQ(finish.Parent(), nullptr);
    EXPECT_EQ(finish.GetGameObject().Tag(), "Finish");

    ASSERT_TRUE(Controller().CurrPlayerController);
    const Engine::Transform& character = Controller().CurrPlayerController->GetTransform();
    EXPECT_NEAR(character.Position().x, s.x, 1e-4);
    // The height of 2.0 above the top block holds until physics first moves the character, so no
    // frame may be stepped between a build and this check.
    EXPECT_NEAR(character.Position().y, s.y + 2.0, 1e-4);
    EXPECT_NEAR(character.Position().z, s.z, 1e-4);
    EXPECT_EQ(character.Rotation(), Engine::Quaternion::Identity());
    EXPECT_EQ(character.Parent(), nullptr);
    EXPECT_EQ(character.GetGameObject().Tag(), "Player");

    auto* camera = FindComponent<Engine::FollowCamera>();
    ASSERT_NE(camera, nullptr);
    // Compared by address: after a rebuild the camera must follow the new character's transform,
    // not the one it followed before.
    EXPECT_EQ(camera->Follow(), &character);
  }

  // The runs hold the blocks in tower order, each block knowing its run and colour.
  void ExpectRunsHoldTheBlocks(int n) {
    const StructureLayerList& runs = *Generator().CurrStructureLayers;
    const BlockList& blocks = *Generator().CurrListBlocks;
    // Walks the flat block list once across all runs. With runs of 4 and 3, run 0 must hold blocks
    // 0 to 3 and run 1 blocks 4 to 6; ending at n shows that no block was left out of a run.
    std::size_t next = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "run " << i);
      const auto& run = runs[i];
      EXPECT_EQ(run->NumberStructure, static_cast<int>(i));
      // A run's count can be negative, as after a build of -7 blocks, and such a run holds no
      // blocks; hence the floor of 0.
      ASSERT_EQ(static_cast<int>(run->BlocksInLayer.size()), std::max(run->CountBlockInLayer, 0));
      for (const Engine::Ref<Block>& block : run->BlocksInLayer) {
        ASSERT_LT(next, blocks.size());
        EXPECT_EQ(block, blocks[next]);
        EXPECT_EQ(block->CurrStructureLayer, run);
        EXPECT_EQ(block->CurrLayerCake(), run->ChangeLayerInBlock);
        ++next;
      }
    }
    EXPECT_EQ(static_cast<int>(next), n);
    ExpectRunSizesFollowTheRule(RunSizes(runs), n);
  }

  void ExpectMultiColour() {
    const StructureLayerList& runs = *Generator().CurrStructureLayers;
    const LayerCakeList& palette = Controller().AllLayersCakeInBlock;
    ASSERT_EQ(palette.size(), 3u);
    for (const auto& colour : palette) EXPECT_TRUE(InWholeList(colour));
    // Neighbouring palette entries must differ, but entries 0 and 2 are free to match, so no check
    // here may rely on three distinct colours.
    EXPECT_NE(palette[0]->MaterialForPlayer, palette[1]->MaterialForPlayer);
    EXPECT_NE(palette[1]->MaterialForPlayer, palette[2]->MaterialForPlayer);
    // In a multi-colour build this holds one index per run, top run first, into the palette of
    // three. A single-colour build uses the same vector differently, with one index into the whole
    // list.
    const std::vector<int>& indices = GameController::CurrColorBlocks;
    ASSERT_EQ(indices.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "run " << i);
      ASSERT_GE(indices[i], 0);
      ASSERT_LT(indices[i], 3);
      if (i > 0) {
        EXPECT_NE(indices[i], indices[i - 1]);
      }
      EXPECT_EQ(runs[i]->ChangeLayerInBlock, palette[static_cast<std::size_t>(indices[i])]);
    }
    ExpectCharacterWearsAColourOfTheGame();
    ASSERT_NE(Learn::Instance.Get(), nullptr);
    EXPECT_EQ(Learn::Instance->playerController, Controller().CurrPlayerController);
  }

  // One index covers the whole tower. It is looked up in wholeList because the controller may
  // still hold the three-colour palette of an earlier build: with an index of 2, each run must
  // carry wholeList[2].
  void ExpectSingleColour() {
    const StructureLayerList& runs = *Generator().CurrStructureLayers;
    ASSERT_EQ(GameController::CurrColorBlocks.size(), 1u);
    const int d = GameController::CurrColorBlocks[0];
    ASSERT_GE(d, 0);
    ASSERT_LT(d, static_cast<int>(wholeList.size()));
    for (const auto& run : runs) EXPECT_EQ(run->ChangeLayerInBlock, wholeList[static_cast<std::size_t>(d)]);
    ExpectCharacterWearsAColourOfTheGame();
  }

  // Looks the character's material up in the whole list and not in the palette, because the
  // character may wear a colour that its tower does not show.
  void ExpectCharacterWearsAColourOfTheGame() {
    const PlayerController& character = *Controller().CurrPlayerController;
    EXPECT_GE(WholeListIndexOfMaterial(character.CurrMaterial), 0);
    ASSERT_TRUE(character.Mesh);
    EXPECT_EQ(character.Mesh->material, character.CurrMaterial);
  }

  // The lists are compared as shared pointers: generator and controller must hold the same
  // objects, so that blocks made or removed later show on both sides. IsWin is static and outlives
  // a tower, so a build has to clear it.
  void ExpectHandedToTheController() {
    EXPECT_EQ(Controller().CurrListBlocks, Generator().CurrListBlocks);
    EXPECT_EQ(Controller().CurrStructureLayers, Generator().CurrStructureLayers);
    EXPECT_EQ(Controller().CurrNumberBlock, 0);
    EXPECT_FALSE(GameController::IsWin);
  }

  // Here n is the number of blocks that should come out, which can differ from the number asked
  // for: a request for 0 is checked with 25.
  void ExpectTower(int n, TypeColorLayer type) {
    EXPECT_EQ(Generator().CurrTypeColorLayer, type);
    ExpectLayout(n);
    ExpectRunsHoldTheBlocks(n);
    if (type == TypeColorLayer::Multy) {
      ExpectMultiColour();
    } else {
      ExpectSingleColour();
    }
    ExpectHandedToTheController();
  }

  // Takes the current tower out of the scene, so that many builds do not pile up.
  void ClearTower() {
    // Refs to blocks already gone are false and are skipped. The list itself is left alone, and
    // the next build refills it.
    for (const auto& block : *Generator().CurrListBlocks) {
      if (block) Engine::Destroy(&block->GetGameObject());
    }
    if (Controller().FinishPlatform) Engine::Destroy(&Controller().FinishPlatform->GetGameObject());
    if (Controller().CurrPlayerController) Engine::Destroy(&Controller().CurrPlayerController->GetGameObject());
    // Destroy queues an object; the flush removes it at once, so the next build can follow without
    // a frame in between.
    scene->FlushDestroyed();
  }

  // Holds pointers to the controller's own entries, which is what lets palettes and run colours be
  // matched by identity. Each StartOnLevel replaces it, as it also replaces the scene.
  LayerCakeList wholeList;
};

TEST_F(GenerateManagerTest, EachLevelBuildsItsTower) {
  struct Case {
    int level;
    int blocks;
    TypeColorLayer type;
  };
  // Each of these levels adds five blocks to the one before, from 25 up to 40, and of the four
  // only level 1 is built in a single colour.
  const Case cases[] = {{0, 25, TypeColorLayer::Multy},
                        {1, 30, TypeColorLayer::Single},
                        {2, 35, TypeColorLayer::Multy},
                        {3, 40, TypeColorLayer::Multy}};
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << "level " << c.level << ", seed " << seed);
      StartOnLevel(c.level, seed);
      ExpectTower(c.blocks, c.type);
      // The log belongs to the fixture and is not cleared between scenes here, so an error from an
      // earlier seed fails this check too.
      EXPECT_TRUE(ErrorLines().empty());
    }
  }
}

TEST_F(GenerateManagerTest, TheThirtyBlockTowerStandsWhereItShould) {
  StartOnLevel(1);
  const Engine::Vector3 s = Generator().GetStartPosition();
  const BlockList& blocks = *Generator().CurrListBlocks;
  ASSERT_EQ(blocks.size(), 30u);
  EXPECT_EQ(blocks.front()->GetGameObject().Name(), "Block 1");
  EXPECT_NEAR(blocks.front()->GetTransform().Position().y, s.y, 1e-4);
  EXPECT_EQ(blocks.back()->GetGameObject().Name(), "Block 30");
  // Block 30 is 29 steps of 0.35 below the first, which is 10.15; the finish platform is one step
  // further, at 10.5.
  EXPECT_NEAR(blocks.back()->GetTransform().Position().y, s.y - 10.15, 1e-4);
  EXPECT_NEAR(Controller().FinishPlatform->GetTransform().Position().y, s.y - 10.5, 1e-4);
  EXPECT_NEAR(Controller().CurrPlayerController->GetTransform().Position().y, s.y + 2.0, 1e-4);
}

TEST_F(GenerateManagerTest, ASingleColourBuildLeavesTheControllersColoursAlone) {
  // At start-up the controller holds the whole list.
  StartOnLevel(1);
  EXPECT_EQ(Controller().AllLayersCakeInBlock, wholeList);
  // After a multi-colour build it holds that build's palette, and keeps it.
  ClearTower();
  Generator().GenerateLevel(25);
  // A copy and not a reference, so that a build which changed the controller's list could not
  // change the expected value with it.
  const LayerCakeList palette = Controller().AllLayersCakeInBlock;
  ASSERT_EQ(palette.size(), 3u);
  ClearTower();
  Generator().GenerateLevelSingleColor(30);
  ExpectTower(30, TypeColorLayer::Single);
  EXPECT_EQ(Controller().AllLayersCakeInBlock, palette);
}

TEST_F(GenerateManagerTest, RunSizesFollowTheRuleOverManySeeds) {
  StartOnLevel(0);
  // Pairs such as 24 and 25, 35 and 36 or 99 and 100 lie either side of a perfect square, and the
  // counts up to 5 give towers whose first run is already the last.
  const int counts[] = {1, 2, 5, 6, 7, 9, 16, 24, 25, 30, 35, 36, 40, 48, 49, 50, 63, 64, 80, 81, 99, 100, 120};
  for (int n : counts) {
    const int bound = RunBound(n);
    int largestFreeRun = 0;
    int smallestFreeRun = 1 << 30;
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
      for (TypeColorLayer type : {TypeColorLayer::Multy, TypeColorLayer::Single}) {
        SCOPED_TRACE(testing::Message() << n << " blocks, seed " << seed
                                        << (type == TypeColorLayer::Multy ? ", multi" : ", single"));
        ClearTower();
        // Seeded after the clearing and directly before the build, so that the draws depend on the
        // seed and not on earlier builds.
        Engine::Random::InitState(seed);
        if (type == TypeColorLayer::Multy) {
          Generator().GenerateLevel(n);
        } else {
          Generator().GenerateLevelSingleColor(n);
        }
        const std::vector<int> sizes = RunSizes(*Generator().CurrStructureLayers);
        ASSERT_EQ(static_cast<int>(Generator().CurrListBlocks->size()), n);
        ASSERT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), n);
        ExpectRunSizesFollowTheRule(sizes, n);
        if (type == TypeColorLayer::Multy) {
          ExpectMultiColour();
        } else {
          ExpectSingleColour();
        }
        // Runs drawn with bound - 1 or more remaining are the draw itself.
        int remaining = n;
        for (int size : sizes) {
          // remaining is what was left when the run was drawn. A draw is at most bound - 1, so
          // with that many left it fits unchanged; with fewer left it may have been altered and
          // would spoil the extremes. With a bound of 7, a run drawn with 6 left counts and one
          // drawn with 5 left does not.
          if (remaining > 5 && remaining >= bound - 1) {
            largestFreeRun = std::max(largestFreeRun, size);
            smallestFreeRun = std::min(smallestFreeRun, size);
          }
          remaining -= size;
        }
        // Stops at the first failing build, since the sweep makes 23 x 120 x 2 = 5520 of them and
        // one broken rule would fail again and again.
        if (HasFailure()) return;
      }
    }
    // Every draw of [3, bound) turns up.
    if (bound > 3) {
      SCOPED_TRACE(n);
      // Both ends of the range must turn up among the 240 builds of a count: with a bound of 7, a
      // smallest run of 3 and a largest of 6. For a bound of 3 or less the range is empty, hence
      // the condition around this.
      EXPECT_EQ(smallestFreeRun, 3);
      EXPECT_EQ(largestFreeRun, bound - 1);
    }
  }
}

TEST_F(GenerateManagerTest, TowersOfTwentyFiveToThirtyFiveHaveRunsOfThreeToSix) {
  StartOnLevel(0);
  for (int n : {25, 30, 35}) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      SCOPED_TRACE(testing::Message() << n << " blocks, seed " << seed);
      ClearTower();
      Engine::Random::InitState(seed);
      Generator().GenerateLevel(n);
      const std::vector<int> sizes = RunSizes(*Generator().CurrStructureLayers);
      ASSERT_FALSE(sizes.empty());
      int remaining = n;
      // Leaves out the last run, which takes what is left and may be as short as 1, as in 6 + 6 +
      // 6 + 6 + 1 = 25. It is checked after the loop.
      for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
        EXPECT_GE(sizes[i], 3);
        EXPECT_LE(sizes[i], 6);
        // A run drawn with 5 or fewer left is the last one.
        EXPECT_GT(remaining, 5);
        remaining -= sizes[i];
      }
      EXPECT_GE(sizes.back(), 1);
      EXPECT_LE(sizes.back(), 6);
      EXPECT_EQ(sizes.back(), remaining);
      if (HasFailure()) return;
    }
  }
}

TEST_F(GenerateManagerTest, BigTowersWrapToSmallRuns) {
  StartOnLevel(0);
  struct Case {
    int blocks;
    // Small sizes that a draw past the rest + 1 must give, some time, with 6 or 7 remaining.
    std::set<int> wrappedSizes;
  };
  const Case cases[] = {{40, {1}}, {50, {1, 2}}, {64, {1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
      ClearTower();
      Engine::Random::InitState(seed);
      Generator().GenerateLevel(c.blocks);
      const std::vector<int> sizes = RunSizes(*Generator().CurrStructureLayers);
      int remaining = c.blocks;
      for (int size : sizes) {
        ASSERT_GE(size, 1);
        // An unaltered draw is at least 3, so a run of 1 or 2 with 6 or 7 blocks left shows a
        // wrap. With 5 or fewer left a short run is simply the rest and proves nothing.
        if ((remaining == 6 || remaining == 7) && size < 3) seen.insert(size);
        remaining -= size;
      }
      ASSERT_EQ(remaining, 0);
    }
    // The listed sizes are the ones that must appear; other small sizes in seen do not fail the
    // test.
    for (int size : c.wrappedSizes) EXPECT_TRUE(seen.count(size)) << "no wrapped run of " << size;
  }
}

TEST_F(GenerateManagerTest, TheCharacterMayWearAColourTheTowerDoesNotShow) {
  std::set<int> characterColours;
  int outsidePalette = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    StartOnLevel(0, seed);
    const int index = WholeListIndexOfMaterial(Controller().CurrPlayerController->CurrMaterial);
    ASSERT_GE(index, 0);
    // Gathers indices and not materials, because each seed builds a new scene and a place in the
    // list can be compared across scenes.
    characterColours.insert(index);
    const LayerCakeList& palette = Controller().AllLayersCakeInBlock;
    const bool inPalette = std::any_of(palette.begin(), palette.end(), [&](const auto& colour) {
      return colour == wholeList[static_cast<std::size_t>(index)];
    });
    if (!inPalette) ++outsidePalette;
  }
  // Over the 60 seeds every entry of the whole list must be worn at least once. The check after it
  // fails if characters take their colour from the tower's palette alone.
  EXPECT_EQ(characterColours.size(), wholeList.size());
  EXPECT_GT(outsidePalette, 0);
}

TEST_F(GenerateManagerTest, PaletteAndIndexDraws) {
  StartOnLevel(0);
  const int colours = static_cast<int>(wholeList.size());
  std::set<int> freeDraws;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    Engine::Random::InitState(seed);
    const LayerCakeList palette = Generator().GenerateNewListMaterialForLevel();
    ASSERT_EQ(palette.size(), 3u);
    for (const auto& colour : palette) ASSERT_TRUE(InWholeList(colour));
    ASSERT_NE(palette[0], palette[1]);
    ASSERT_NE(palette[1], palette[2]);

    // The last value, prev == colours, is not a valid index, so that call excludes nothing; its
    // result must still lie within the list.
    for (int prev = 0; prev <= colours; ++prev) {
      const int drawn = Generator().NewLayer(prev);
      ASSERT_GE(drawn, 0);
      ASSERT_LT(drawn, colours);
      ASSERT_NE(drawn, prev);
    }
    // The same for the three palette indices. With prev = 3 nothing is excluded, and over the 300
    // seeds those calls must give each of 0, 1 and 2.
    for (int prev = 0; prev <= 3; ++prev) {
      const int drawn = Generator().NoRepeatNumber(prev);
      ASSERT_GE(drawn, 0);
      ASSERT_LT(drawn, 3);
      ASSERT_NE(drawn, prev);
      if (prev == 3) freeDraws.insert(drawn);
    }
  }
  EXPECT_EQ(freeDraws, (std::set<int>{0, 1, 2}));
}

TEST_F(GenerateManagerTest, BuildingTwiceKeepsOnlyTheSecondTower) {
  StartOnLevel(0);
  const BlockList* listObject = Generator().CurrListBlocks.get();
  // Keeps the first run list alive, so that the new list cannot land at the same address and pass
  // for the old one in the comparison below.
  const auto firstRuns = Generator().CurrStructureLayers;
  // Set by hand so that the hand-over check in ExpectTower proves that a build clears it.
  GameController::IsWin = true;
  Generator().GenerateLevel(30);
  // Copied because the next build refills the same list object; a reference would show the second
  // tower's blocks.
  const BlockList firstTower = *Generator().CurrListBlocks;
  Generator().GenerateLevel(35);

  EXPECT_EQ(Generator().CurrListBlocks.get(), listObject);
  EXPECT_NE(Generator().CurrStructureLayers, firstRuns);
  ExpectTower(35, TypeColorLayer::Multy);
  for (const auto& block : *Generator().CurrListBlocks) {
    EXPECT_EQ(std::count(firstTower.begin(), firstTower.end(), block), 0);
  }
  EXPECT_EQ(GameController::CurrColorBlocks.size(), Generator().CurrStructureLayers->size());
}

TEST_F(GenerateManagerTest, RestartAfterBrokenBlocksRemovesWhatIsLeft) {
  StartOnLevel(0);
  const std::size_t objectsWithTower = scene->ObjectCount();
  const BlockList oldBlocks = *Generator().CurrListBlocks;
  const Engine::Ref<FinishPlatform> oldFinish = Controller().FinishPlatform;
  const Engine::Ref<PlayerController> oldCharacter = Controller().CurrPlayerController;
  // Breaks the first block, one in the middle and the last of the 25, directly and without the
  // controller, so the restart meets a list with gaps at both ends.
  for (int broken : {0, 7, 24}) Engine::Destroy(&oldBlocks[static_cast<std::size_t>(broken)]->GetGameObject());
  // After a frame the destroyed blocks are gone and their refs are false: 7 is, while its
  // neighbour 8 still stands.
  StepFrames(1);
  ASSERT_FALSE(oldBlocks[7]);
  ASSERT_TRUE(oldBlocks[8]);
  ASSERT_EQ(oldCharacter->OnDestroyBlock.SubscriberCount(), 1u);
  log.Clear();

  Generator().RestartLevel();
  // The HUD lets go of the old character before it goes.
  EXPECT_EQ(oldCharacter->OnDestroyBlock.SubscriberCount(), 0u);
  // Comes after the subscriber check because the old character has to exist for that; once
  // flushed, every ref to the old tower must be false.
  scene->FlushDestroyed();

  for (const auto& block : oldBlocks) EXPECT_FALSE(block);
  EXPECT_FALSE(oldFinish);
  EXPECT_FALSE(oldCharacter);
  ExpectTower(25, TypeColorLayer::Multy);
  // An equal count shows that nothing of the old tower stayed behind, including objects that no
  // list refers to.
  EXPECT_EQ(scene->ObjectCount(), objectsWithTower);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(GenerateManagerTest, EveryBuildResetsTheHudOnce) {
  struct Case {
    int level;
    int blocks;
    TypeColorLayer type;
  };
  const Case cases[] = {
      {0, 25, TypeColorLayer::Multy}, {1, 30, TypeColorLayer::Single}, {2, 35, TypeColorLayer::Multy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // At start-up, then rebuilt through RestartLevel.
    StartOnLevel(c.level);
    for (int build = 0; build < 2; ++build) {
      SCOPED_TRACE(build == 0 ? "start-up" : "RestartLevel");
      if (build == 1) {
        Generator().RestartLevel();
        scene->FlushDestroyed();
      }
      ExpectTower(c.blocks, c.type);
      // Fetched anew for each build, since the restart replaces the character.
      PlayerController& character = *Controller().CurrPlayerController;
      // With two subscriptions one broken block could move the bar by 2, and with none the bar
      // would stay at 0.
      EXPECT_EQ(character.OnDestroyBlock.SubscriberCount(), 1u);
      auto* progress = FindComponentOn<Engine::UI::Slider>("Progress Bar");
      ASSERT_NE(progress, nullptr);
      EXPECT_EQ(progress->MaxValue(), static_cast<float>(c.blocks));
      // In the second round the bar comes in at 1 from the raise below, so a value of 0 proves
      // that the restart reset it.
      EXPECT_EQ(progress->Value(), 0.0f);
      // One broken block moves the bar by one.
      character.OnDestroyBlock.Raise(1);
      EXPECT_EQ(progress->Value(), 1.0f);
    }
  }
}

TEST_F(GenerateManagerTest, ACountOfZeroBuildsTwentyFive) {
  StartOnLevel(0);
  for (TypeColorLayer type : {TypeColorLayer::Multy, TypeColorLayer::Single}) {
    SCOPED_TRACE(type == TypeColorLayer::Multy ? "multi" : "single");
    ClearTower();
    if (type == TypeColorLayer::Multy) {
      Generator().GenerateLevel(0);
    } else {
      Generator().GenerateLevelSingleColor(0);
    }
    ExpectTower(25, type);
  }
}

TEST_F(GenerateManagerTest, ANegativeCountBuildsOneEmptyRun) {
  StartOnLevel(0);
  for (int count : {-1, -7, -100}) {
    SCOPED_TRACE(count);
    ClearTower();
    // Cleared after the old tower is gone, because the whole log is then compared with a single
    // message.
    log.Clear();
    Generator().GenerateLevel(count);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error Divide NULL"});
    ASSERT_EQ(Generator().CurrStructureLayers->size(), 1u);
    const auto& run = Generator().CurrStructureLayers->front();
    // The run keeps the negative count as given, although it holds no blocks. Code that adds up or
    // sizes by this field has to allow for that.
    EXPECT_EQ(run->CountBlockInLayer, count);
    EXPECT_TRUE(run->BlocksInLayer.empty());
    EXPECT_TRUE(Generator().CurrListBlocks->empty());
    EXPECT_EQ(GameController::CurrColorBlocks.size(), 1u);
    // The finish platform takes the top block's place; the character stands above it.
    ExpectLayout(0);
    ExpectHandedToTheController();
  }
}

}  // namespace

namespace {

// A tall tower: only the blocks near its top have objects, and every break makes the next one,
// with the ID, name, place, run and colour a whole build would have given it.
TEST_F(GenerateManagerTest, ATallTowerMakesItsBlocksAsTheBreaksComeNear) {
  StartOnLevel(100);
  const int n = TowerBlockCount(100);
  constexpr int ahead = GenerateManager::kBlocksMadeAhead;
  // Makes sure that most of the tower has no objects yet, or the checks on late blocks would have
  // little to test.
  ASSERT_GT(n, 3 * ahead);
  const Engine::Vector3 top = Generator().GetStartPosition();
  // Copies the list but shares the run objects, so the recolouring further down is seen through
  // it.
  const StructureLayerList runs = *Controller().CurrStructureLayers;
  // The run of each block, from the run sizes alone.
  std::vector<std::shared_ptr<StructureLayer>> runOf;
  for (const auto& run : runs) runOf.insert(runOf.end(), static_cast<std::size_t>(run->CountBlockInLayer), run);
  ASSERT_EQ(static_cast<int>(runOf.size()), n);

  // Compares a block with its run's colour at the time of the call, so it serves both before and
  // after the recolouring.
  auto expectMade = [&](int id) {
    SCOPED_TRACE(testing::Message() << "block " << id);
    const BlockList& made = *Generator().CurrListBlocks;
    ASSERT_LT(id, static_cast<int>(made.size()));
    const Block& block = *made[static_cast<std::size_t>(id)];
    EXPECT_EQ(block.ID, id);
    EXPECT_EQ(block.GetGameObject().Name(), "Block " + std::to_string(id + 1));
    EXPECT_NEAR(block.GetTransform().Position().y, top.y - 0.35 * id, 1e-3);
    EXPECT_EQ(block.GetTransform().Parent(), &TowerParent());
    EXPECT_EQ(block.CurrStructureLayer, runOf[static_cast<std::size_t>(id)]);
    EXPECT_EQ(block.CurrLayerCake(), block.CurrStructureLayer->ChangeLayerInBlock);
    const auto* renderer = block.GetGameObject().GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer->material, block.CurrStructureLayer->SharedMaterial());
  };

  // Three different counts: the size of the tower, the blocks not broken yet whether made or not,
  // and the blocks made so far.
  EXPECT_EQ(Generator().TowerBlocks(), n);
  EXPECT_EQ(Generator().StandingBlocks(), n);
  EXPECT_EQ(static_cast<int>(Generator().CurrListBlocks->size()), ahead);
  EXPECT_EQ(CountObjects("Block " + std::to_string(ahead)), 1);
  EXPECT_EQ(CountObjects("Block " + std::to_string(ahead + 1)), 0);
  for (int id = 0; id < ahead; ++id) expectMade(id);

  // A landing recolours the runs not made yet too: their blocks are made in the new colour.
  Controller().UpdateMaterialBlockAndPlayer(nullptr);
  // The run under the character moves on as the last block of each run breaks, made late or not.
  std::vector<int> runEnds;
  // Running totals: runs of 4, 3 and 5 give ends of 4, 7 and 12.
  for (const auto& run : runs) runEnds.push_back((runEnds.empty() ? 0 : runEnds.back()) + run->CountBlockInLayer);
  int runsBrokenThrough = 0;
  for (int id = 0; id < n; ++id) {
    Controller().DestroyBlock(id);
    // Entries of broken blocks stay in the list, so an ID remains its index. Each break adds one
    // entry until the list holds n, which happens after n - ahead breaks.
    EXPECT_EQ(static_cast<int>(Generator().CurrListBlocks->size()), std::min(n, id + 1 + ahead));
    if (id + ahead < n) expectMade(id + ahead);
    // With runs of 4 and 3, breaking ID 3 finishes run 0 and ID 6 finishes run 1. The last block
    // raises the counter to the number of runs, and the loop ends before it is used as an index
    // again.
    if (runEnds[static_cast<std::size_t>(runsBrokenThrough)] == id + 1) ++runsBrokenThrough;
    ASSERT_EQ(Controller().CurrNumberLayer, runsBrokenThrough) << "after block " << id;
    // Up to a hundred breaks fall within one frame, so the making of the next block must not
    // depend on a frame passing.
    if (id % 100 == 0) StepFrames(1);
  }
  StepFrames(1);
  EXPECT_EQ(Generator().StandingBlocks(), 0);
  // A run's own list also keeps its broken blocks, so in the end it is as long as the run's count.
  for (const auto& run : runs) EXPECT_EQ(static_cast<int>(run->BlocksInLayer.size()), run->CountBlockInLayer);
  EXPECT_EQ(CountObjects("Block " + std::to_string(n)), 0);
  EXPECT_TRUE(ErrorLines().empty());
}

// Restarting a tall tower partly broken takes away what was made of it, and builds the top of
// the new one.
TEST_F(GenerateManagerTest, RestartingATallTowerLeavesOnlyTheNewTopMade) {
  StartOnLevel(100);
  const std::size_t objectsWithTower = scene->ObjectCount();
  for (int id = 0; id < 300; ++id) Controller().DestroyBlock(id);
  StepFrames(1);
  // Copied before the restart refills the list; it covers the broken blocks as well as those made
  // but still standing.
  const BlockList oldBlocks = *Generator().CurrListBlocks;
  EXPECT_EQ(Generator().StandingBlocks(), TowerBlockCount(100) - 300);

  Generator().RestartLevel();
  scene->FlushDestroyed();
  for (const auto& block : oldBlocks) EXPECT_FALSE(block);
  EXPECT_EQ(static_cast<int>(Generator().CurrListBlocks->size()), GenerateManager::kBlocksMadeAhead);
  EXPECT_EQ(Generator().StandingBlocks(), TowerBlockCount(100));
  // The baseline was taken right after the first build, so equality shows that the restart left
  // neither old blocks nor extra new ones.
  EXPECT_EQ(scene->ObjectCount(), objectsWithTower);
  EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
