#pragma once

#include <memory>

#include "engine/material.h"
#include "engine/math_types.h"

namespace Vantor::Level {

// One set of the scenery's colours: the sky's two, the two fog layers', the buildings' and their
// highlight, written into the shared scenery materials.
struct ColorScheme {
  Engine::MaterialPtr skyMaterial;
  Engine::MaterialPtr fogMaterial;
  Engine::MaterialPtr fogMaterial1;
  Engine::MaterialPtr buildingsMaterial;
  Engine::Color32 skyColor1;
  Engine::Color32 skyColor2;
  Engine::Color32 fogColor;
  Engine::Color32 fogColor1;
  Engine::Color32 buildingsColor;
  Engine::Color32 highlightColor;

  void ApplyScheme() const;
};

// A scheme prepared as a data asset, to be applied in turn with others.
struct ColorSchemeObject {
  std::shared_ptr<ColorScheme> colorScheme;

  void ApplyScheme() const {
    if (colorScheme) colorScheme->ApplyScheme();
  }
};

}  // namespace Vantor::Level
