/*
 * Counts game time up to a randomly drawn interval, then creates one falling object and draws the
 * next interval. Start draws the first, so nothing appears at once.
 */
#include "presentation/generate_fall_objects.h"

#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"

void GenerateFallObjects::Start() { timer = Engine::Random::Range(minTimeGeneration, maxTimeGeneration); }

void GenerateFallObjects::Update() {
  time += Engine::Time::DeltaTime();
  if (time <= timer) return;
  // A long frame spawns one object all the same: what it carried past the interval is dropped.
  time = 0.0f;
  timer = Engine::Random::Range(minTimeGeneration, maxTimeGeneration);
  Spawn();
}

void GenerateFallObjects::Spawn() {
  // With no prefab or no point there is nothing to pick; the timer has restarted already, so the
  // next try waits a full interval.
  if (prefabsFallObjects.empty() || pointsRespawn.empty()) return;
  const auto& prefab = prefabsFallObjects[static_cast<std::size_t>(
      Engine::Random::Range(0, static_cast<int>(prefabsFallObjects.size())))];
  const Engine::Transform* point =
      pointsRespawn[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pointsRespawn.size())))];
  FallObject* object = GetScene().Instantiate(prefab, point->Position(), Engine::Quaternion::Identity());
  // FallObject::Start works out its target from Distance, so this has to be set before that runs.
  object->Distance = distance;
  object->GetTransform().SetLocalScale({scaleFallObject, scaleFallObject, scaleFallObject});
  object->Speed = Engine::Random::Range(minSpeed, maxSpeed);
  object->RotationSpeed = Engine::Random::Range(minSpeedRotation, maxSpeedRotation);
}
