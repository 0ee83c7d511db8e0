/*
 * Makes a layer for each block colour, pairing the colour's name with the look at the same
 * position in the chosen palette.
 */
#include "scene/palette.h"

#include <memory>
#include <string>

#include "scene/scene_values.h"

Palette MakePalette(int chosen, bool marked) {
  Palette palette;
  int index = 0;
  // `chosen` must be a valid index.
  const auto& looks = SceneValues::kPalettes[static_cast<std::size_t>(chosen)].looks;
  for (const auto& colour : SceneValues::kBlockColours) {
    const Engine::Color look = looks[static_cast<std::size_t>(index)].ToColor();
    auto cake = std::make_shared<LayerCake>();
    cake->MaterialForPlayer = std::make_shared<Engine::Material>(std::string(colour.name) + " Character", look);
    cake->MaterialForBlock = std::make_shared<Engine::Material>(std::string(colour.name) + " Block", look);
    // Stores the number before raising it, so NumberLayer equals the layer's position in
    // `colours`.
    cake->NumberLayer = index++;
    ShowLook(*cake, look, marked);
    palette.colours.push_back(cake);
  }
  return palette;
}
