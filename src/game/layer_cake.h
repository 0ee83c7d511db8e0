#pragma once

#include <memory>
#include <vector>

#include "engine/material.h"

// One colour of the game: the material the character wears in it, the material its blocks show,
// and its place in the palette. Colours are compared by the character's material.
struct LayerCake {
  Engine::MaterialPtr MaterialForPlayer;
  Engine::MaterialPtr MaterialForBlock;
  int NumberLayer = 0;
};

using LayerCakeList = std::vector<std::shared_ptr<LayerCake>>;

// Whether the character, wearing `characterMaterial`, has this colour: the one rule of what
// breaks, for the game, the autoplayer and the tutorial alike.
inline bool IsCharacterColour(const LayerCake& colour, const Engine::MaterialPtr& characterMaterial) {
  return colour.MaterialForPlayer == characterMaterial;
}
