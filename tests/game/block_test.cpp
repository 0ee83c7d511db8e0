#include "game/block.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/layer_cake.h"
#include "game/structure_layer.h"
#include "scene/palette.h"
#include "scene/tower_templates.h"

namespace {

// Blocks cloned from the game's block template, in a scene of their own.
class BlockTest : public ::testing::Test {
 protected:
  Block* NewBlock() {
    Block* block = scene.Instantiate(blockTemplate, Engine::Vector3{}, Engine::Quaternion::Identity());
    block->Init();
    return block;
  }

  // A run of blocks as the generator lays them, in one colour.
  std::shared_ptr<StructureLayer> NewRun(int blocks, int colour) {
    auto run = std::make_shared<StructureLayer>();
    run->CountBlockInLayer = blocks;
    run->ChangeLayerInBlock = Colour(colour);
    for (int i = 0; i < blocks; ++i) {
      Block* block = NewBlock();
      block->JoinRun(run);
      run->BlocksInLayer.emplace_back(block);
    }
    return run;
  }

  // The palette index of the colour the block is drawn in, or -1 for none of them.
  int ShownColour(const Block& block) const {
    const auto* renderer = block.GetGameObject().GetComponent<Engine::MeshRenderer>();
    const Engine::Color shown = renderer->material->GetMainColor();
    for (std::size_t i = 0; i < palette.colours.size(); ++i) {
      const Engine::Color c = palette.colours[i]->MaterialForBlock->GetMainColor();
      if (c.r == shown.r && c.g == shown.g && c.b == shown.b && c.a == shown.a) return static_cast<int>(i);
    }
    return -1;
  }

  const std::shared_ptr<LayerCake>& Colour(int index) const {
    return palette.colours.at(static_cast<std::size_t>(index));
  }

  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  Palette palette = MakePalette();
  Engine::Prefab<Block> blockTemplate = MakeBlockTemplate(palette);
};

TEST_F(BlockTest, ABlockIsOneObjectDrawnInTheFirstColourWithAColourOfNoneOfTheGames) {
  Block* block = NewBlock();
  EXPECT_EQ(block->GetTransform().ChildCount(), 0);
  EXPECT_EQ(ShownColour(*block), 0);
  ASSERT_TRUE(block->CurrLayerCake());
  EXPECT_EQ(block->CurrLayerCake()->NumberLayer, 0);
  EXPECT_EQ(block->CurrLayerCake()->MaterialForPlayer, nullptr);
  for (const auto& colour : palette.colours) EXPECT_NE(block->CurrLayerCake(), colour);
}

TEST_F(BlockTest, SetNewLayerCakeShowsTheNewColour) {
  // From the first colour after Init to others, back to the first, and the same twice.
  const int sequence[] = {3, 5, 0, 2, 2, 1};
  Block* block = NewBlock();
  for (int colour : sequence) {
    SCOPED_TRACE(colour);
    block->SetNewLayerCake(Colour(colour));
    EXPECT_EQ(block->CurrLayerCake(), Colour(colour));
    EXPECT_EQ(ShownColour(*block), colour);
  }
}

TEST_F(BlockTest, SetNewMaterialsRecoloursTheRunAndSkipsBrokenBlocks) {
  const std::shared_ptr<StructureLayer> run = NewRun(5, 1);
  std::vector<Block*> blocks;
  for (const auto& block : run->BlocksInLayer) blocks.push_back(block.Get());
  for (Block* block : blocks) EXPECT_EQ(ShownColour(*block), 1);
  Engine::Destroy(&blocks[0]->GetGameObject());
  Engine::Destroy(&blocks[3]->GetGameObject());
  scene.FlushDestroyed();
  ASSERT_FALSE(run->BlocksInLayer[0]);
  ASSERT_FALSE(run->BlocksInLayer[3]);

  run->SetNewMaterials(Colour(4));

  EXPECT_EQ(run->ChangeLayerInBlock, Colour(4));
  EXPECT_EQ(run->BlocksInLayer.size(), 5u);
  for (int i : {1, 2, 4}) {
    SCOPED_TRACE(i);
    const Block& block = *run->BlocksInLayer[static_cast<std::size_t>(i)];
    EXPECT_EQ(block.CurrLayerCake(), Colour(4));
    EXPECT_EQ(ShownColour(block), 4);
  }
}

// A block given a colour alone keeps it, its run's other blocks unchanged, until the run is
// recoloured; then it shows the run's colour again, and follows it after.
TEST_F(BlockTest, ABlockColouredAloneTakesItsRunsColourAgainAtTheNextRecolouring) {
  const std::shared_ptr<StructureLayer> run = NewRun(3, 2);
  Block& alone = *run->BlocksInLayer[1];
  alone.SetNewLayerCake(Colour(5));
  EXPECT_EQ(alone.CurrLayerCake(), Colour(5));
  EXPECT_EQ(ShownColour(alone), 5);
  EXPECT_EQ(ShownColour(*run->BlocksInLayer[0]), 2);
  EXPECT_EQ(run->BlocksInLayer[2]->CurrLayerCake(), Colour(2));

  run->SetNewMaterials(Colour(0));
  for (const auto& block : run->BlocksInLayer) {
    EXPECT_EQ(block->CurrLayerCake(), Colour(0));
    EXPECT_EQ(ShownColour(*block), 0);
  }
  run->SetNewMaterials(Colour(3));
  EXPECT_EQ(alone.CurrLayerCake(), Colour(3));
  EXPECT_EQ(ShownColour(alone), 3);
}

// Two runs in the same colour are recoloured apart.
TEST_F(BlockTest, RunsOfTheSameColourAreRecolouredApart) {
  const std::shared_ptr<StructureLayer> upper = NewRun(2, 1);
  const std::shared_ptr<StructureLayer> lower = NewRun(2, 1);
  upper->SetNewMaterials(Colour(4));
  EXPECT_EQ(ShownColour(*upper->BlocksInLayer[0]), 4);
  EXPECT_EQ(ShownColour(*lower->BlocksInLayer[0]), 1);
  EXPECT_EQ(lower->BlocksInLayer[1]->CurrLayerCake(), Colour(1));
}

TEST_F(BlockTest, SetNewMaterialsOnARunWithEveryBlockBroken) {
  const std::shared_ptr<StructureLayer> run = NewRun(1, 0);
  run->BlocksInLayer[0]->SetNewLayerCake(Colour(1));
  Engine::Destroy(&run->BlocksInLayer[0]->GetGameObject());
  scene.FlushDestroyed();
  run->SetNewMaterials(Colour(2));
  EXPECT_EQ(run->ChangeLayerInBlock, Colour(2));
  // And on an empty run.
  StructureLayer empty;
  empty.SetNewMaterials(Colour(3));
  EXPECT_EQ(empty.ChangeLayerInBlock, Colour(3));
}

}  // namespace
