#include "scene/tower_templates.h"

#include <memory>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "scene/effect_templates.h"
#include "scene/scene_values.h"

Engine::Prefab<Block> MakeBlockTemplate(const Palette& palette) {
  return Engine::Prefab<Block>([palette](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Block");
    root->SetTag("Block");
    Block* block = root->AddComponent<Block>();
    auto* collider = root->AddComponent<Engine::BoxCollider>();
    collider->size = {SceneValues::kBlockWidth, SceneValues::kBlockHeight, SceneValues::kBlockWidth};
    for (std::size_t i = 0; i < palette.blockMaterials.size(); ++i) {
      const Engine::MaterialPtr& material = palette.blockMaterials[i];
      Engine::GameObject* cake = scene.CreateGameObject(material->Name(), &root->GetTransform());
      auto* renderer = cake->AddComponent<Engine::MeshRenderer>();
      renderer->shape = Engine::MeshShape::Slab;
      renderer->material = material;
      renderer->isStatic = true;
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
    auto* collider = root->AddComponent<Engine::BoxCollider>();
    collider->size = {SceneValues::kFinishPlatformWidth, SceneValues::kBlockHeight, SceneValues::kFinishPlatformWidth};
    auto* renderer = root->AddComponent<Engine::MeshRenderer>();
    renderer->shape = Engine::MeshShape::Platform;
    renderer->material = material;
    return root->AddComponent<FinishPlatform>();
  });
}

Engine::Prefab<Vantor::Level::MoneyCollectionTrigger> MakeCoinTemplate() {
  auto material = std::make_shared<Engine::Material>("Coin", SceneValues::kCoinColour.ToColor());
  return Engine::Prefab<Vantor::Level::MoneyCollectionTrigger>([material](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Coin");
    auto* trigger = root->AddComponent<Engine::CircleCollider>();
    trigger->isTrigger = true;
    trigger->radius = SceneValues::kCoinRadius;
    auto* renderer = root->AddComponent<Engine::MeshRenderer>();
    renderer->shape = Engine::MeshShape::Coin;
    renderer->material = material;
    auto* coin = root->AddComponent<Vantor::Level::MoneyCollectionTrigger>();
    coin->moneyCount = SceneValues::kCoinValue;
    return coin;
  });
}

Engine::Prefab<PlayerController> MakeCharacterTemplate() {
  auto chargeMaterial = std::make_shared<Engine::Material>("Charge", SceneValues::kChargeColour.ToColor());
  PlayerController::TemplateValues values;
  values.speed = SceneValues::kDescentSpeed;
  values.BeginSpeed = SceneValues::kBeginSpeed;
  values.distanceJump = SceneValues::kDistanceJump;
  values.IsActiveTouch = SceneValues::kInputArmedAtStart;
  values.particleDead = MakeDeathBurstTemplate();
  values.particleConstacs = MakeLandingBurstTemplate();
  values.particleDestroyBlock = MakeBlockBreakBurstTemplate();
  return Engine::Prefab<PlayerController>([chargeMaterial, values](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Character");
    root->SetTag("Player");
    auto* body = root->AddComponent<Engine::Rigidbody>();
    body->allowSleep = false;
    root->AddComponent<Engine::CircleCollider>()->radius = SceneValues::kCharacterRadius;
    auto* animator = root->AddComponent<Engine::Animator>();

    Engine::GameObject* bodyMesh = scene.CreateGameObject("Body", &root->GetTransform());
    auto* mesh = bodyMesh->AddComponent<Engine::MeshRenderer>();
    mesh->shape = Engine::MeshShape::Character;

    Engine::GameObject* charge = scene.CreateGameObject("Charge", &root->GetTransform());
    auto* glow = charge->AddComponent<Engine::MeshRenderer>();
    glow->shape = Engine::MeshShape::Sphere;
    glow->material = chargeMaterial;
    auto* sparks = charge->AddComponent<Engine::ParticleSystem>();
    sparks->playOnAwake = true;
    sparks->startColor = SceneValues::kChargeColour.ToColor();
    charge->SetActive(false);

    PlayerController::TemplateValues characterValues = values;
    characterValues.particleCharge = sparks;
    auto* character = root->AddComponent<PlayerController>(std::move(characterValues));
    character->Mesh = mesh;
    character->anim = animator;
    // The touch input's finger events drive the character.
    scene.GetInput().OnFingerDown.Subscribe(character, &PlayerController::TouchDown);
    scene.GetInput().OnFingerUp.Subscribe(character, &PlayerController::TouchUp);
    return character;
  });
}
