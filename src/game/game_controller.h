#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/finish_platform.h"
#include "game/layer_cake.h"
#include "game/structure_layer.h"

class Block;
class PlayerController;

// The live state of the tower being played.
class GameController : public Engine::Component {
 public:
  std::shared_ptr<StructureLayerList> CurrStructureLayers;
  std::shared_ptr<BlockList> CurrListBlocks;
  Engine::Ref<PlayerController> CurrPlayerController;
  Engine::Ref<::FinishPlatform> FinishPlatform;
  LayerCakeList AllLayersCakeInBlock;
  int CurrNumberLayer = 0;
  int CurrNumberBlock = 0;

  static Engine::Ref<GameController> Instance;
  static bool IsWin;
  static std::vector<int> CurrColorBlocks;
  // Of the whole run, for its report: the character's landings in play (not driven by a finger,
  // before a win), and the landings that recoloured the tower and the character.
  static int Landings;
  static int Recolourings;

  void Awake() override;

  // At a landing: every run takes a new colour, and so does the character.
  void UpdateMaterialBlockAndPlayer(Block* block);
  void DestroyBlock(int ID);
  void DestroyPlayer();

  static void ResetClassState();

 private:
  int NewMaterialInLayer(int prevNumberLayer);
  void RecolourRuns();

  int CurrColorCharacter = 0;
  int countChangeMaterial = 0;
};
