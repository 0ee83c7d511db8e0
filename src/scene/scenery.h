#pragma once

#include <vector>

#include "engine/scene.h"
#include "engine/transform.h"
#include "presentation/color_scheme.h"

// The scenery behind the tower: clouds falling past, spawned above the camera's view.
void BuildFallingScenery(Engine::Scene& scene, Engine::Transform& camera);

// The sky, two fog layers and a skyline of buildings that travel with the camera, in shared
// materials, with the colour schemes that can recolour them (the first is applied).
std::vector<Vantor::Level::ColorSchemeObject> BuildSkyline(Engine::Scene& scene, Engine::Transform& camera);
