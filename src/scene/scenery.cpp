#include "scene/scenery.h"

#include <memory>
#include <string>

#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "presentation/generate_fall_objects.h"

namespace {

struct Puff {
  Engine::Vector3 at;
  float size;
};

// A cloud of soft white balls around its centre, so that its spin shows.
Engine::Prefab<FallObject> MakeCloudTemplate(std::initializer_list<Puff> puffs, Engine::Color colour) {
  auto material = std::make_shared<Engine::Material>("Cloud", colour);
  std::vector<Puff> parts(puffs);
  return Engine::Prefab<FallObject>([material, parts](Engine::Scene& scene) {
    Engine::GameObject* cloud = scene.CreateGameObject("Falling Cloud");
    for (const Puff& puff : parts) {
      Engine::GameObject* ball = scene.CreateGameObject("Puff", &cloud->GetTransform());
      ball->GetTransform().SetLocalPosition(puff.at);
      ball->GetTransform().SetLocalScale({puff.size, puff.size * 0.8f, puff.size * 0.6f});
      auto* renderer = ball->AddComponent<Engine::MeshRenderer>();
      renderer->shape = Engine::MeshShape::Puff;
      renderer->material = material;
    }
    return cloud->AddComponent<FallObject>();
  });
}

}  // namespace

void BuildFallingScenery(Engine::Scene& scene, Engine::Transform& camera) {
  GenerateFallObjects::SceneValues values;
  values.prefabsFallObjects = {
      MakeCloudTemplate({{{-0.6f, 0.0f, 0.0f}, 0.7f}, {{0.2f, 0.2f, 0.0f}, 0.9f}, {{0.9f, -0.1f, 0.0f}, 0.6f}},
                        {1.0f, 1.0f, 1.0f, 1.0f}),
      MakeCloudTemplate({{{-0.3f, 0.0f, 0.0f}, 0.5f}, {{0.35f, 0.1f, 0.0f}, 0.6f}}, {1.0f, 0.93f, 0.97f, 1.0f}),
      MakeCloudTemplate({{{0.0f, 0.0f, 0.0f}, 0.45f}}, {0.92f, 0.96f, 1.0f, 1.0f})};
  // Above the view, left and right of the tower and behind it, following the camera down.
  for (const float x : {-4.5f, -3.0f, 3.0f, 4.5f}) {
    Engine::GameObject* point = scene.CreateGameObject("Cloud Spawn", &camera);
    point->GetTransform().SetLocalPosition({x, 9.0f, 16.0f});
    values.pointsRespawn.push_back(&point->GetTransform());
  }
  values.minSpeed = 1.5f;
  values.maxSpeed = 3.0f;
  values.minSpeedRotation = -0.4f;
  values.maxSpeedRotation = 0.4f;
  values.distance = 26.0f;
  values.minTimeGeneration = 1.2f;
  values.maxTimeGeneration = 2.6f;
  values.scaleFallObject = 1.0f;
  scene.CreateGameObject("Falling Scenery")->AddComponent<GenerateFallObjects>(std::move(values));
}
