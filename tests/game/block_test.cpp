#include "game/block.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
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

  static std::vector<int> ShownChildren(const Block& block) {
    std::vector<int> shown;
    const Engine::Transform& transform = block.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
      if (transform.GetChild(i)->GetGameObject().ActiveSelf()) shown.push_back(i);
    }
    return shown;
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

TEST_F(BlockTest, InitTakesTheColourChildrenInOrder) {
  Block* block = NewBlock();
  const Engine::Transform& transform = block->GetTransform();
  ASSERT_EQ(block->Cakes.size(), palette.colours.size());
  for (int i = 0; i < transform.ChildCount(); ++i) {
    EXPECT_EQ(block->Cakes[static_cast<std::size_t>(i)].Get(), &transform.GetChild(i)->GetGameObject());
  }
  ASSERT_TRUE(block->CurrLayerCake);
  EXPECT_EQ(block->CurrLayerCake->NumberLayer, 0);
  EXPECT_EQ(block->CurrLayerCake->MaterialForPlayer, nullptr);
  // A colour of its own, not one of the game's.
  for (const auto& colour : palette.colours) EXPECT_NE(block->CurrLayerCake, colour);
}

TEST_F(BlockTest, SetNewLayerCakeShowsOnlyTheNewColour) {
  // From the first colour after Init to others, back to the first, and the same twice.
  const int sequence[] = {3, 5, 0, 2, 2, 1};
  Block* block = NewBlock();
  ASSERT_EQ(ShownChildren(*block), std::vector<int>{0});
  for (int colour : sequence) {
    SCOPED_TRACE(colour);
    block->SetNewLayerCake(Colour(colour));
    EXPECT_EQ(block->CurrLayerCake, Colour(colour));
    EXPECT_EQ(ShownChildren(*block), std::vector<int>{colour});
  }
}

TEST_F(BlockTest, SetNewMaterialsRecoloursTheRunAndSkipsBrokenBlocks) {
  auto run = std::make_shared<StructureLayer>();
  std::vector<Block*> blocks;
  for (int i = 0; i < 5; ++i) {
    Block* block = NewBlock();
    block->SetNewLayerCake(Colour(1));
    block->CurrStructureLayer = run;
    run->BlocksInLayer.emplace_back(block);
    blocks.push_back(block);
  }
  run->CountBlockInLayer = 5;
  run->ChangeLayerInBlock = Colour(1);
  Engine::Destroy(&blocks[0]->GetGameObject());
  Engine::Destroy(&blocks[3]->GetGameObject());
  scene.FlushDestroyed();
  ASSERT_FALSE(run->BlocksInLayer[0]);
  ASSERT_FALSE(run->BlocksInLayer[3]);

  EXPECT_NO_THROW(run->SetNewMaterials(Colour(4)));

  EXPECT_EQ(run->ChangeLayerInBlock, Colour(4));
  EXPECT_EQ(run->BlocksInLayer.size(), 5u);
  for (int i : {1, 2, 4}) {
    SCOPED_TRACE(i);
    const Block& block = *run->BlocksInLayer[static_cast<std::size_t>(i)];
    EXPECT_EQ(block.CurrLayerCake, Colour(4));
    EXPECT_EQ(ShownChildren(block), std::vector<int>{4});
  }
}

TEST_F(BlockTest, SetNewMaterialsOnARunWithEveryBlockBroken) {
  auto run = std::make_shared<StructureLayer>();
  Block* block = NewBlock();
  run->BlocksInLayer.emplace_back(block);
  Engine::Destroy(&block->GetGameObject());
  scene.FlushDestroyed();
  EXPECT_NO_THROW(run->SetNewMaterials(Colour(2)));
  EXPECT_EQ(run->ChangeLayerInBlock, Colour(2));
  // And on an empty run.
  StructureLayer empty;
  EXPECT_NO_THROW(empty.SetNewMaterials(Colour(3)));
  EXPECT_EQ(empty.ChangeLayerInBlock, Colour(3));
}

}  // namespace
