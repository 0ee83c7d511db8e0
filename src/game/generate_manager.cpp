/*
 * Turns a block count into a tower: draws runs of random size, gives them colours, counts their
 * blocks, then creates the top block objects, the finish platform and the character. RestartLevel
 * drives a rebuild: it removes the old objects, then one of the two generating methods resets the
 * state through BeginBuild, lists the runs, lays them out and hands the result to the game
 * controller. NumberBlock, the run list and runToMake_ keep the layout between calls, so
 * MakeBlocksThrough can go on from where it stopped.
 */
#include "game/generate_manager.h"

#include <cmath>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/block_size.h"
#include "game/draw_other.h"
#include "game/game_controller.h"
#include "game/static_manager.h"
#include "game/tower_size.h"
#include "presentation/learn.h"
#include "ui/in_game_screen.h"

Engine::Ref<GenerateManager> GenerateManager::Instance;

namespace {

constexpr float kCharacterHeight = 2.0f;
constexpr int kDefaultBlocks = 25;

}  // namespace

void GenerateManager::ResetClassState() { Instance = nullptr; }

void GenerateManager::Awake() {
  Instance = this;
  CurrListBlocks = std::make_shared<BlockList>();
  CurrStructureLayers = std::make_shared<StructureLayerList>();
}

void GenerateManager::ShowColours(std::span<const Engine::Color32> looks, bool marked) {
  for (const std::shared_ptr<LayerCake>& colour : allLayersCakeInBlock) {
    const auto slot = static_cast<std::size_t>(colour->NumberLayer);
    // A colour whose NumberLayer lies past the end of the looks keeps its present look.
    if (slot >= looks.size()) continue;
    ShowLook(*colour, looks[slot].ToColor(), marked);
  }
  if (!CurrStructureLayers) return;
  for (const std::shared_ptr<StructureLayer>& run : *CurrStructureLayers) run->ShowColour();
}

void GenerateManager::Start() {
  if (auto* controller = GameController::Instance.Get()) controller->AllLayersCakeInBlock = allLayersCakeInBlock;
}

// About one and a half times the square root of the count: 25 blocks give 5 + 2 = 7, so runs draw
// 3 to 6. A negative count gives 0.
int GenerateManager::RunBound(int countBlock) {
  const int n = countBlock == 0 ? kDefaultBlocks : countBlock;
  if (n < 0) return 0;
  const int k = static_cast<int>(std::sqrt(static_cast<float>(n)));
  return k + k / 2;
}

// For a positive remaining the result lies between 1 and remaining, so the callers' loops end
// exactly at the count. With 6 remaining, a draw of 10 gives 10 mod 7 = 3, while a draw of 7 gives
// 0 and so takes all 6.
int GenerateManager::DrawRunSize(int remaining, int bound) {
  const int r = Engine::Random::Range(3, bound);
  if (remaining <= 5) return remaining;
  const int size = r % (remaining + 1);
  return size == 0 ? remaining : size;
}

void GenerateManager::BeginBuild(TypeColorLayer type) {
  ++towersBuilt_;
  CurrTypeColorLayer = type;
  // Cleared in place because the controller shares this list. This drops only the references, so
  // the old blocks must be destroyed before a build starts.
  CurrListBlocks->clear();
  NumberBlock = 0;
  NumberStructure = 0;
  runToMake_ = 0;
  GameController::IsWin = false;
  GameController::CurrColorBlocks.clear();
  CurrStructureLayers = std::make_shared<StructureLayerList>();
  builtCharacter = nullptr;
}

void GenerateManager::GenerateLevel(int countBlock) {
  BeginBuild(TypeColorLayer::Multy);
  const int n = countBlock == 0 ? kDefaultBlocks : countBlock;
  const int bound = RunBound(countBlock);
  // Starts outside the level's three palette indices when the game has three or more colours, so
  // the first run may take any of them.
  int prev = static_cast<int>(allLayersCakeInBlock.size());
  const LayerCakeList palette = GenerateNewListMaterialForLevel();

  auto addRun = [&](int size) {
    auto run = std::make_shared<StructureLayer>();
    run->CountBlockInLayer = size;
    const int g = NoRepeatNumber(prev);
    GameController::CurrColorBlocks.push_back(g);
    run->ChangeLayerInBlock = palette[static_cast<std::size_t>(g)];
    CurrStructureLayers->push_back(run);
    prev = g;
  };
  // Only a negative count leads here: one run is added, and GenerateLayer counts its size as zero
  // blocks.
  if (bound == 0) {
    Engine::Log::Error("Error Divide NULL");
    addRun(n);
  } else {
    for (int remaining = n; remaining > 0;) {
      const int size = DrawRunSize(remaining, bound);
      addRun(size);
      remaining -= size;
    }
  }
  LayBlocksAndCharacter();

  if (auto* controller = GameController::Instance.Get()) {
    controller->CurrStructureLayers = CurrStructureLayers;
    controller->CurrListBlocks = CurrListBlocks;
    controller->CurrPlayerController = builtCharacter;
    controller->AllLayersCakeInBlock = palette;
    controller->CurrNumberBlock = 0;
    controller->CurrNumberLayer = 0;
  }
  if (auto* tutorial = Learn::Instance.Get()) tutorial->playerController = builtCharacter;
}

void GenerateManager::GenerateLevelSingleColor(int countBlock) {
  BeginBuild(TypeColorLayer::Single);
  const int n = countBlock == 0 ? kDefaultBlocks : countBlock;
  const int bound = RunBound(countBlock);
  const int d = NewLayer(static_cast<int>(allLayersCakeInBlock.size()));
  // An index into all the game's colours, whereas GenerateLevel records indices into its palette
  // of three.
  GameController::CurrColorBlocks.push_back(d);
  for (int remaining = n; remaining > 0;) {
    auto run = std::make_shared<StructureLayer>();
    run->CountBlockInLayer = DrawRunSize(remaining, bound);
    run->ChangeLayerInBlock = allLayersCakeInBlock[static_cast<std::size_t>(d)];
    CurrStructureLayers->push_back(run);
    remaining -= run->CountBlockInLayer;
  }
  LayBlocksAndCharacter();

  if (auto* controller = GameController::Instance.Get()) {
    controller->CurrStructureLayers = CurrStructureLayers;
    controller->CurrListBlocks = CurrListBlocks;
    controller->CurrPlayerController = builtCharacter;
    controller->CurrNumberBlock = 0;
    controller->CurrNumberLayer = 0;
  }
  // RestartLevel returns straight after this method, so the HUD is reset here.
  if (auto* hud = InGameScreen::Instance.Get()) hud->RestartLevel(TowerBlockCount(StaticManager::levelID));
}

void GenerateManager::LayBlocksAndCharacter() {
  // Every run is counted first: NumberBlock must be the full total before it limits the blocks
  // made and places the platform.
  for (auto& run : *CurrStructureLayers) run = GenerateLayer(run);
  CurrListBlocks->reserve(static_cast<std::size_t>(NumberBlock));
  MakeBlocksThrough(kBlocksMadeAhead - 1);

  Engine::Scene& scene = GetScene();
  // One past the last ID, so the platform takes the next block's place: with 25 blocks, 25 * 0.35
  // = 8.75 below the start.
  const Engine::Vector3 finishPosition = BlockPosition(NumberBlock);
  ::FinishPlatform* finish = scene.Instantiate(prefabFinishPlatform, finishPosition, Engine::Quaternion::Identity());
  if (auto* controller = GameController::Instance.Get()) controller->FinishPlatform = finish;

  const Engine::Vector3 characterPosition{StartPosition.x, StartPosition.y + kCharacterHeight, StartPosition.z};
  builtCharacter = scene.Instantiate(prefabPlayerController, characterPosition, Engine::Quaternion::Identity());
  const int colour = Engine::Random::Range(0, static_cast<int>(allLayersCakeInBlock.size()));
  builtCharacter->SetMaterial(allLayersCakeInBlock[static_cast<std::size_t>(colour)]);

  if (followCamera) followCamera->SetFollow(&builtCharacter->GetTransform());
}

std::shared_ptr<StructureLayer> GenerateManager::GenerateLayer(const std::shared_ptr<StructureLayer>& layer) {
  layer->NumberStructure = NumberStructure;
  NumberStructure += 1;
  const int count = std::max(layer->CountBlockInLayer, 0);
  layer->BlocksInLayer.reserve(static_cast<std::size_t>(count));
  NumberBlock += count;
  return layer;
}

void GenerateManager::MakeBlocksThrough(int lastID) {
  Engine::Scene& scene = GetScene();
  // The list size is the next ID, so entries must stay in the list after their blocks break. The
  // search for a run with room passes full and empty runs, and it ends within the run list because
  // the ID is below NumberBlock. With runs of 6 and 4, ID 6 moves on to the second run.
  for (int id = static_cast<int>(CurrListBlocks->size()); id <= lastID && id < NumberBlock; ++id) {
    auto full = [](const StructureLayer& run) {
      return static_cast<int>(run.BlocksInLayer.size()) >= std::max(run.CountBlockInLayer, 0);
    };
    while (full(*(*CurrStructureLayers)[runToMake_])) ++runToMake_;
    const std::shared_ptr<StructureLayer>& layer = (*CurrStructureLayers)[runToMake_];
    Block* block =
        scene.Instantiate(prefabBlock, BlockPosition(id), Engine::Quaternion::Identity(), parentBlocks.Get());
    block->Init();
    block->JoinRun(layer);
    block->ID = id;
    block->GetGameObject().SetName("Block " + std::to_string(id + 1));
    layer->BlocksInLayer.emplace_back(block);
    CurrListBlocks->emplace_back(block);
  }
}

int GenerateManager::StandingBlocks() const {
  // Blocks not made yet count as standing: 200 in all, with 160 made and 10 of those broken, give
  // 40 + 150 = 190.
  int standing = NumberBlock - static_cast<int>(CurrListBlocks->size());
  for (const Engine::Ref<Block>& block : *CurrListBlocks) standing += block ? 1 : 0;
  return standing;
}

Engine::Vector3 GenerateManager::BlockPosition(int ID) const {
  return {StartPosition.x, StartPosition.y - kBlockHeight * static_cast<float>(ID), StartPosition.z};
}

LayerCakeList GenerateManager::GenerateNewListMaterialForLevel() {
  const int count = static_cast<int>(allLayersCakeInBlock.size());
  int a = Engine::Random::Range(0, count);
  LayerCakeList palette{allLayersCakeInBlock[static_cast<std::size_t>(a)]};
  for (int i = 0; i < 2; ++i) {
    a = NewLayer(a);
    palette.push_back(allLayersCakeInBlock[static_cast<std::size_t>(a)]);
  }
  return palette;
}

int GenerateManager::NewLayer(int prevNumberLayer) {
  return DrawIndexOtherThan(static_cast<int>(allLayersCakeInBlock.size()), prevNumberLayer);
}

// The 3 is the size of the palette GenerateNewListMaterialForLevel makes; the two must change
// together.
int GenerateManager::NoRepeatNumber(int prevNumberLayer) { return DrawIndexOtherThan(3, prevNumberLayer); }

void GenerateManager::RemoveCurrentTower() {
  GameController* controller = GameController::Instance.Get();
  if (controller == nullptr) return;
  if (controller->FinishPlatform) Engine::Destroy(&controller->FinishPlatform->GetGameObject());
  // The controller holds this same list object.
  for (const Engine::Ref<Block>& block : *CurrListBlocks) {
    if (block) Engine::Destroy(&block->GetGameObject());
  }
  if (controller->CurrPlayerController) {
    if (auto* hud = InGameScreen::Instance.Get()) hud->Unsubscribe();
    Engine::Destroy(&controller->CurrPlayerController->GetGameObject());
  }
}

void GenerateManager::RestartLevel() {
  // Runs first, since a build clears the block list and replaces the controller's references,
  // through which the old objects are found.
  RemoveCurrentTower();
  const int n = TowerBlockCount(StaticManager::levelID);
  if (StaticManager::levelID == 1) {
    GenerateLevelSingleColor(n);
    return;
  }
  try {
    GenerateLevel(n);
  } catch (const std::exception&) {
    Engine::Log::Error("Error");
    // What the failed build placed goes too, so no stray objects stay in the scene.
    RemoveCurrentTower();
    // The controller gets the character only at the end of a build, so one left by a failed build
    // is reached through builtCharacter, which BeginBuild emptied. An exception from the second
    // try goes on to the caller.
    if (builtCharacter) Engine::Destroy(&builtCharacter->GetGameObject());
    GenerateLevel(n);
  }
  if (auto* hud = InGameScreen::Instance.Get()) hud->RestartLevel(n);
}
