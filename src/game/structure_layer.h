#pragma once

#include <memory>
#include <vector>

#include "engine/object.h"
#include "game/layer_cake.h"

class Block;

// A run of consecutive blocks of one colour.
struct StructureLayer {
  int CountBlockInLayer = 0;
  int NumberStructure = 0;
  std::shared_ptr<LayerCake> ChangeLayerInBlock;
  std::vector<Engine::Ref<Block>> BlocksInLayer;

  // Recolours the run; blocks already broken are skipped.
  void SetNewMaterials(const std::shared_ptr<LayerCake>& layerCake);
};

using BlockList = std::vector<Engine::Ref<Block>>;
using StructureLayerList = std::vector<std::shared_ptr<StructureLayer>>;
