#pragma once

#include "engine/scene.h"
#include "engine/transform.h"

// The scenery behind the tower: clouds falling past, spawned above the camera's view.
void BuildFallingScenery(Engine::Scene& scene, Engine::Transform& camera);
