#pragma once

#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/object.h"
#include "game/layer_cake.h"

class Block;

// A run of consecutive blocks of one colour. Its blocks' renderers share one material in the
// run's colour, so recolouring the run is one change however many blocks it has.
struct StructureLayer {
  int CountBlockInLayer = 0;
  int NumberStructure = 0;
  std::shared_ptr<LayerCake> ChangeLayerInBlock;
  std::vector<Engine::Ref<Block>> BlocksInLayer;

  // Recolours the run at once, as the game reads it, while what its blocks show eases into the new
  // colour (kRecolourSeconds); blocks given a colour alone take the run's again.
  void SetNewMaterials(const std::shared_ptr<LayerCake>& layerCake);
  // Shows the run's colour as its material now has it (after the palette or the symbols changed).
  void ShowColour();
  // The material its blocks show, in the run's colour: made the first time it is asked for.
  const Engine::MaterialPtr& SharedMaterial();

 private:
  friend class Block;

  Engine::MaterialPtr material_;
  std::vector<Engine::Ref<Block>> colouredAlone_;
};

using BlockList = std::vector<Engine::Ref<Block>>;
using StructureLayerList = std::vector<std::shared_ptr<StructureLayer>>;
