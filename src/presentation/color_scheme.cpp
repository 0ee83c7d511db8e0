/*
 * Copies a scheme's colours into its materials by shader property name; where schemes share a
 * material, the last one applied shows.
 */
#include "presentation/color_scheme.h"

namespace Vantor::Level {
namespace {

// An unset material is skipped, and the scheme's other colours are still written.
void Write(const Engine::MaterialPtr& material, const char* property, Engine::Color32 colour) {
  if (material) material->SetColor(property, colour.ToColor());
}

}  // namespace

void ColorScheme::ApplyScheme() const {
  Write(skyMaterial, "_Color1", skyColor1);
  Write(skyMaterial, "_Color2", skyColor2);
  Write(fogMaterial, "_Color", fogColor);
  Write(fogMaterial1, "_Color", fogColor1);
  Write(buildingsMaterial, "_Color", buildingsColor);
  Write(buildingsMaterial, "_HColor", highlightColor);
}

}  // namespace Vantor::Level
