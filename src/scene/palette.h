#pragma once

#include <vector>

#include "engine/material.h"
#include "game/layer_cake.h"

// The colours of the game, each with the character's material and the block's.
struct Palette {
  LayerCakeList colours;
};

// The colours in the looks of one of SceneValues::kPalettes, the game's own by default, each with
// its symbol when `marked`.
Palette MakePalette(int chosen = 0, bool marked = false);
