#pragma once

#include <array>
#include <cstddef>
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

// A landing's new colours ease in on screen over this long; the game reads them at once.
inline constexpr float kRecolourSeconds = 0.15f;

// Whether the character, wearing `characterMaterial`, has this colour: the one rule of what
// breaks, for the game, the autoplayer and the tutorial alike.
inline bool IsCharacterColour(const LayerCake& colour, const Engine::MaterialPtr& characterMaterial) {
  return colour.MaterialForPlayer == characterMaterial;
}

// The symbol each place in the palette wears when shapes are shown, one outline for each colour:
// a symbol is a colour, so "same symbol" and "same colour" can never disagree.
inline constexpr std::array<Engine::Mark, 6> kColourMarks{Engine::Mark::Circle, Engine::Mark::Triangle,
                                                          Engine::Mark::Square, Engine::Mark::Diamond,
                                                          Engine::Mark::Star,   Engine::Mark::Cross};

inline Engine::Mark MarkOf(const LayerCake& colour) {
  return kColourMarks[static_cast<std::size_t>(colour.NumberLayer) % kColourMarks.size()];
}

// Shows the colour in this look, with its symbol or with none, on the character and the blocks.
inline void ShowLook(const LayerCake& colour, Engine::Color look, bool marked) {
  const Engine::Mark mark = marked ? MarkOf(colour) : Engine::Mark::None;
  for (const Engine::MaterialPtr& material : {colour.MaterialForPlayer, colour.MaterialForBlock}) {
    material->SetMainColor(look);
    material->SetMark(mark);
  }
}
