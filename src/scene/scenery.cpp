#include "scene/scenery.h"

#include <iterator>
#include <memory>
#include <string>

#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "presentation/descent_scenery.h"
#include "presentation/generate_fall_objects.h"
#include "scene/scene_values.h"

namespace {

struct Puff {
  Engine::Vector3 at;
  // The width; MakeCloudTemplate derives height and depth from it.
  float size;
};

// A cloud of soft white balls around its centre, so that its spin shows; the sky shows a little
// through them.
Engine::Prefab<FallObject> MakeCloudTemplate(std::initializer_list<Puff> puffs, Engine::Color colour) {
  // Replaces whatever alpha the caller passed: the three colours below come in with 1.0 and all
  // end at 0.8.
  colour.a = 0.8f;
  // Made once per template and captured by the lambda, so all clouds of one template share it.
  auto material = std::make_shared<Engine::Material>("Cloud", colour);
  // The array behind an initializer_list dies with the call, while the lambda runs later, so the
  // puffs are copied into a vector the lambda can own.
  std::vector<Puff> parts(puffs);
  return Engine::Prefab<FallObject>([material, parts](Engine::Scene& scene) {
    Engine::GameObject* cloud = scene.CreateGameObject("Falling Cloud");
    for (const Puff& puff : parts) {
      // Children of the cloud, so that moving, turning or scaling the root carries the whole
      // group.
      Engine::GameObject* ball = scene.CreateGameObject("Puff", &cloud->GetTransform());
      ball->GetTransform().SetLocalPosition(puff.at);
      auto* renderer = ball->AddComponent<Engine::MeshRenderer>();
      renderer->shape = Engine::MeshShape::Glow;
      // Flattened balls: a puff of size 0.5 becomes 0.5 wide, 0.4 high and 0.3 deep.
      renderer->size = {puff.size, puff.size * 0.8f, puff.size * 0.6f};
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
    // Relative to the camera. At a depth of 16 the clouds pass in front of the fog bands, which
    // BuildSkyline puts at 26 and 28.
    point->GetTransform().SetLocalPosition({x, 9.0f, 16.0f});
    // The address is stored, so the point has to live as long as the generator uses it.
    values.pointsRespawn.push_back(&point->GetTransform());
  }
  values.minSpeed = 1.5f;
  values.maxSpeed = 3.0f;
  // The range lies evenly about zero, so it admits a spin in either direction.
  values.minSpeedRotation = -0.4f;
  values.maxSpeedRotation = 0.4f;
  values.distance = 26.0f;
  values.minTimeGeneration = 1.2f;
  values.maxTimeGeneration = 2.6f;
  values.scaleFallObject = 1.0f;
  scene.CreateGameObject("Falling Scenery")->AddComponent<GenerateFallObjects>(std::move(values));
}

namespace {

Engine::MeshRenderer* AddScenery(Engine::Scene& scene, Engine::Transform& camera, const char* name,
                                 Engine::MeshShape shape, const Engine::MaterialPtr& material, Engine::Vector3 at,
                                 Engine::Vector3 size) {
  Engine::GameObject* object = scene.CreateGameObject(name, &camera);
  object->GetTransform().SetLocalPosition(at);
  auto* renderer = object->AddComponent<Engine::MeshRenderer>();
  renderer->shape = shape;
  renderer->size = size;
  renderer->material = material;
  return renderer;
}

// Makes one scheme from the common materials and six colours. The colours are all of one type and
// go by position, so two swapped arguments still compile.
Vantor::Level::ColorSchemeObject Scheme(const Vantor::Level::ColorScheme& materials, Engine::Color32 sky1,
                                        Engine::Color32 sky2, Engine::Color32 fog, Engine::Color32 fog1,
                                        Engine::Color32 buildings, Engine::Color32 highlight) {
  // Copies the struct but not the materials it points to: the scheme gets colours of its own and
  // still acts on the meshes already built.
  auto scheme = std::make_shared<Vantor::Level::ColorScheme>(materials);
  scheme->skyColor1 = sky1;
  scheme->skyColor2 = sky2;
  scheme->fogColor = fog;
  scheme->fogColor1 = fog1;
  scheme->buildingsColor = buildings;
  scheme->highlightColor = highlight;
  return {scheme};
}

}  // namespace

std::vector<Vantor::Level::ColorSchemeObject> BuildSkyline(Engine::Scene& scene, Engine::Transform& camera) {
  Vantor::Level::ColorScheme materials;
  materials.skyMaterial = std::make_shared<Engine::Material>("Sky", Engine::Color::White());
  materials.fogMaterial = std::make_shared<Engine::Material>("Fog", Engine::Color::White());
  materials.fogMaterial1 = std::make_shared<Engine::Material>("Fog 1", Engine::Color::White());
  materials.buildingsMaterial = std::make_shared<Engine::Material>("Buildings", Engine::Color::White());

  AddScenery(scene, camera, "Sky", Engine::MeshShape::Sky, materials.skyMaterial, {}, {1.0f, 1.0f, 1.0f});
  // Buildings far behind the tower, seen straight ahead from the camera, their tops about the
  // middle of the view at the top of the tower and their bodies reaching far below it, capped in
  // the highlight colour; the outer ones are seen only on screens wider than the design, out to
  // 32:9.
  Engine::Transform& skyline = scene.CreateGameObject("Skyline", &camera)->GetTransform();
  struct Tower {
    float height, width;
  };
  constexpr Tower kTowers[] = {{10.0f, 4.0f}, {13.5f, 3.5f}, {8.0f, 4.5f},  {12.0f, 3.0f}, {9.0f, 4.0f},
                               {14.5f, 3.5f}, {9.0f, 4.0f},  {13.0f, 3.5f}, {7.5f, 4.5f},  {11.0f, 3.0f},
                               {8.5f, 4.0f},  {14.0f, 3.5f}, {9.5f, 4.5f},  {12.0f, 3.5f}, {8.0f, 4.0f},
                               {13.0f, 3.5f}, {10.0f, 4.5f}, {14.0f, 3.0f}, {8.5f, 4.0f},  {12.5f, 3.5f}};
  constexpr int kTowerCount = static_cast<int>(std::size(kTowers));
  constexpr float kSpacing = 4.5f;
  constexpr float kBodyBelow = 50.0f;  // how far each body reaches below the lowest top
  for (int at = -15; at <= 15; ++at) {
    const Tower& b = kTowers[((at + 10) % kTowerCount + kTowerCount) % kTowerCount];
    const float top = b.height - 9.4f;
    const float size = b.height + kBodyBelow;
    AddScenery(scene, skyline, "Building", Engine::MeshShape::CappedBlock, materials.buildingsMaterial,
               {static_cast<float>(at) * kSpacing, top - size * 0.5f, 30.0f}, {b.width, size, 2.0f});
  }
  // Two bands of fog across the skyline, the nearer lower down, and two more above the view, to
  // stream past the view as the camera goes down.
  std::vector<Engine::Transform*> fogBands;
  for (const float above : {0.0f, 30.0f}) {
    fogBands.push_back(&AddScenery(scene, camera, "Fog", Engine::MeshShape::FogBand, materials.fogMaterial,
                                   {0.0f, -6.0f + above, 28.0f}, {80.0f, 3.0f, 0.2f})
                            ->GetTransform());
    fogBands.push_back(&AddScenery(scene, camera, "Fog 1", Engine::MeshShape::FogBand, materials.fogMaterial1,
                                   {0.0f, -9.7f + above, 26.0f}, {80.0f, 4.0f, 0.2f})
                            ->GetTransform());
  }

  std::vector<Vantor::Level::ColorSchemeObject> schemes{
      // Day: blue sky to pink haze, lilac towers.
      Scheme(materials, {92, 173, 255, 255}, {255, 214, 230, 255}, {255, 236, 244, 150}, {255, 226, 238, 170},
             {132, 112, 210, 255}, {214, 196, 255, 255}),
      // Sunset: violet to peach, plum towers.
      Scheme(materials, {120, 96, 214, 255}, {255, 190, 150, 255}, {255, 206, 176, 200}, {255, 196, 170, 220},
             {150, 100, 170, 255}, {255, 170, 150, 255}),
      // Mint morning: teal to pale lemon, sea-green towers.
      Scheme(materials, {72, 200, 200, 255}, {250, 246, 200, 255}, {240, 252, 230, 200}, {232, 248, 222, 220},
             {120, 190, 170, 255}, {220, 250, 236, 255})};
  schemes.front().ApplyScheme();

  // Far down the tower the day gives way to a deep violet dusk, and the fog thickens.
  Vantor::Level::DescentScenery::SceneValues descent;
  descent.skyline = &skyline;
  descent.fogBands = std::move(fogBands);
  descent.surface = schemes.front();
  descent.depths.skyColor1 = {44, 34, 110, 255};
  descent.depths.skyColor2 = {150, 84, 160, 255};
  descent.depths.fogColor = {196, 150, 226, 200};
  descent.depths.fogColor1 = {178, 132, 214, 220};
  descent.depths.buildingsColor = {64, 44, 120, 150};
  // The camera's lowest as the character bounces on the tower's top.
  descent.surfaceHeight = SceneValues::kTowerTop.y + 2.7f;
  descent.depthScale = 50.0f;
  descent.skylineRise = 2.0f;
  descent.fogRise = 3.0f;
  descent.fogLowest = -34.0f;
  descent.fogHighest = 26.0f;
  camera.GetGameObject().AddComponent<Vantor::Level::DescentScenery>(std::move(descent));
  return schemes;
}
