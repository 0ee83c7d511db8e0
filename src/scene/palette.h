#pragma once

#include <vector>

#include "engine/material.h"
#include "game/layer_cake.h"

// The colours of the game: the character's material for each and the block's.
struct Palette {
  LayerCakeList colours;
  std::vector<Engine::MaterialPtr> blockMaterials;  // by NumberLayer
};

Palette MakePalette();
