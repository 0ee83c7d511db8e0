/*
 * Advances the play state as the character lands and breaks blocks. A landing recolours the runs
 * first and the character second; a broken block moves the counters on and has the generator make
 * more tower below. The lists are shared with GenerateManager, and CurrColorBlocks holds the
 * colour index last given to each run, or a single entry for a one-colour tower.
 */
#include "game/game_controller.h"

#include "engine/scene.h"
#include "game/block.h"
#include "game/draw_other.h"
#include "game/generate_manager.h"
#include "game/player_controller.h"
#include "ui/ui_manager.h"

Engine::Ref<GameController> GameController::Instance;
bool GameController::IsWin = false;
std::vector<int> GameController::CurrColorBlocks;
int GameController::Landings = 0;
int GameController::Recolourings = 0;

void GameController::ResetClassState() {
  Instance = nullptr;
  IsWin = false;
  CurrColorBlocks.clear();
  Landings = 0;
  Recolourings = 0;
}

void GameController::Awake() {
  Instance = this;
  CurrColorBlocks.clear();
}

// Gives an index from 0 to 2, so AllLayersCakeInBlock needs at least three entries: the at() calls
// that use it throw otherwise.
int GameController::NewMaterialInLayer(int prevNumberLayer) { return DrawIndexOtherThan(3, prevNumberLayer); }

void GameController::RecolourRuns() {
  if (!CurrStructureLayers || CurrColorBlocks.empty()) return;
  const GenerateManager* generator = GenerateManager::Instance.Get();
  const bool multiColour = generator == nullptr || generator->CurrTypeColorLayer == TypeColorLayer::Multy;
  if (multiColour) {
    const std::size_t runs = std::min(CurrStructureLayers->size(), CurrColorBlocks.size());
    for (std::size_t i = 0; i < runs; ++i) {
      const int c = NewMaterialInLayer(CurrColorBlocks[i]);
      CurrColorBlocks[i] = c;
      (*CurrStructureLayers)[i]->SetNewMaterials(AllLayersCakeInBlock.at(static_cast<std::size_t>(c)));
    }
  } else {
    const int c = NewMaterialInLayer(CurrColorBlocks[0]);
    CurrColorBlocks[0] = c;
    for (const auto& run : *CurrStructureLayers)
      run->SetNewMaterials(AllLayersCakeInBlock.at(static_cast<std::size_t>(c)));
  }
}

void GameController::UpdateMaterialBlockAndPlayer(Block* block) {
  Recolourings += 1;
  RecolourRuns();
  PlayerController* character = CurrPlayerController.Get();
  if (character == nullptr) return;
  // The counter runs 0, 1, 2: two landings draw a colour for the character, and the third takes
  // the block's and starts over. RecolourRuns has already run, so that is the block's new colour.
  if (countChangeMaterial > 1) {
    countChangeMaterial = 0;
    // A landing on the finish platform has no block to take a colour from: the colour stays.
    if (block != nullptr) character->SetMaterial(block->CurrLayerCake());
  } else {
    CurrColorCharacter = NewMaterialInLayer(CurrColorCharacter);
    character->SetMaterial(AllLayersCakeInBlock.at(static_cast<std::size_t>(CurrColorCharacter)));
    countChangeMaterial += 1;
  }
}

void GameController::DestroyBlock(int ID) {
  // This refers to a slot in the list itself, and the list grows below before the slot is read
  // again. It stays valid because the generator reserved room for the whole tower.
  const Engine::Ref<Block>& block = CurrListBlocks->at(static_cast<std::size_t>(ID));
  if (block) Engine::Destroy(&block->GetGameObject());
  CurrNumberBlock += 1;
  // Done before the run check, so that when blocks break in order, a run with more to come already
  // ends in a later block. The first break raises CurrNumberBlock to 1 and asks for one ID beyond
  // the initial batch.
  if (auto* generator = GenerateManager::Instance.Get()) {
    generator->MakeBlocksThrough(CurrNumberBlock + GenerateManager::kBlocksMadeAhead - 1);
  }
  // The run under the character moves on once the last block of the current run is broken.
  if (block && CurrStructureLayers && CurrNumberLayer < static_cast<int>(CurrStructureLayers->size())) {
    const StructureLayer& run = *(*CurrStructureLayers)[static_cast<std::size_t>(CurrNumberLayer)];
    if (!run.BlocksInLayer.empty() && run.BlocksInLayer.back() == block.Get()) CurrNumberLayer += 1;
  }
}

void GameController::DestroyPlayer() {
  if (auto* screens = Vantor::UI::UIManager::instance.Get()) screens->ShowLoseSrceen();
  if (CurrPlayerController) Engine::Destroy(&CurrPlayerController->GetGameObject());
}
