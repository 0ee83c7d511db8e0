#include "scene/tower_templates.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "scene/scene_values.h"

Engine::Prefab<Block> MakeBlockTemplate(const Palette& palette) {
  return Engine::Prefab<Block>([palette](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Block");
    root->SetTag("Block");
    Block* block = root->AddComponent<Block>();
    for (std::size_t i = 0; i < palette.blockMaterials.size(); ++i) {
      const Engine::MaterialPtr& material = palette.blockMaterials[i];
      Engine::GameObject* cake = scene.CreateGameObject(material->Name(), &root->GetTransform());
      auto* renderer = cake->AddComponent<Engine::MeshRenderer>();
      renderer->shape = Engine::MeshShape::Slab;
      renderer->material = material;
      cake->SetActive(i == 0);
    }
    return block;
  });
}

Engine::Prefab<FinishPlatform> MakeFinishPlatformTemplate() {
  auto material = std::make_shared<Engine::Material>("Finish", SceneValues::kFinishPlatformColour.ToColor());
  return Engine::Prefab<FinishPlatform>([material](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Finish Platform");
    root->SetTag("Finish");
    auto* renderer = root->AddComponent<Engine::MeshRenderer>();
    renderer->shape = Engine::MeshShape::Platform;
    renderer->material = material;
    return root->AddComponent<FinishPlatform>();
  });
}

Engine::Prefab<PlayerController> MakeCharacterTemplate() {
  auto chargeMaterial = std::make_shared<Engine::Material>("Charge", SceneValues::kChargeColour.ToColor());
  return Engine::Prefab<PlayerController>([chargeMaterial](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Character");
    root->SetTag("Player");
    Engine::GameObject* body = scene.CreateGameObject("Body", &root->GetTransform());
    auto* mesh = body->AddComponent<Engine::MeshRenderer>();
    mesh->shape = Engine::MeshShape::Character;
    Engine::GameObject* charge = scene.CreateGameObject("Charge", &root->GetTransform());
    auto* glow = charge->AddComponent<Engine::MeshRenderer>();
    glow->shape = Engine::MeshShape::Sphere;
    glow->material = chargeMaterial;
    charge->SetActive(false);
    auto* character = root->AddComponent<PlayerController>(PlayerController::TemplateValues{charge});
    character->Mesh = mesh;
    return character;
  });
}
