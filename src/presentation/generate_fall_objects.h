/*
 * Keeps the spawner's tunable values in a plain struct that is filled first and handed over whole,
 * apart from the running timer state.
 */
#pragma once

#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/prefab.h"
#include "engine/transform.h"
#include "presentation/fall_object.h"

struct GenerateFallObjectsSceneValues {
  std::vector<Engine::Prefab<FallObject>> prefabsFallObjects;
  float minSpeed = 1.0f;
  float maxSpeed = 2.0f;
  float minSpeedRotation = -1.0f;
  float maxSpeedRotation = 1.0f;
  // How far below its spawn point an object ends: 20 units at speed 2 take about 10 seconds.
  float distance = 20.0f;
  float minTimeGeneration = 1.0f;
  float maxTimeGeneration = 3.0f;
  // Read at each spawn, so the transforms must still exist then.
  std::vector<Engine::Transform*> pointsRespawn;
  float scaleFallObject = 1.0f;
};

// Spawns a random piece of scenery at a random spawn point, one at random intervals of game time.
class GenerateFallObjects : public Engine::Component, private GenerateFallObjectsSceneValues {
 public:
  using SceneValues = GenerateFallObjectsSceneValues;

  explicit GenerateFallObjects(SceneValues values) : SceneValues(std::move(values)) {}

  void Start() override;
  void Update() override;

 private:
  void Spawn();

  // Game time since the last spawn, compared with timer, the interval now being waited out.
  float time = 0.0f;
  float timer = 0.0f;
};
