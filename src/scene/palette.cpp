#include "scene/palette.h"

#include <memory>
#include <string>

#include "scene/scene_values.h"

Palette MakePalette() {
  Palette palette;
  int index = 0;
  for (const auto& colour : SceneValues::kBlockColours) {
    auto cake = std::make_shared<LayerCake>();
    cake->MaterialForPlayer =
        std::make_shared<Engine::Material>(std::string(colour.name) + " Character", colour.color.ToColor());
    cake->MaterialForBlock =
        std::make_shared<Engine::Material>(std::string(colour.name) + " Block", colour.color.ToColor());
    cake->NumberLayer = index++;
    palette.colours.push_back(cake);
  }
  return palette;
}
