#include "scene/effect_templates.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "game/block_size.h"
#include "scene/scene_values.h"

Engine::Prefab<Engine::ParticleSystem> MakeLandingBurstTemplate() {
  return Engine::Prefab<Engine::ParticleSystem>([](Engine::Scene& scene) {
    auto* burst = scene.CreateGameObject("Landing Burst")->AddComponent<Engine::ParticleSystem>();
    burst->burstCount = 10;
    burst->lifetime = 0.35f;
    burst->speed = 1.6f;
    burst->gravity = 2.0f;
    burst->size = 0.06f;
    burst->destroyWhenFinished = true;
    return burst;
  });
}

Engine::Prefab<Engine::ParticleSystem> MakeDeathBurstTemplate() {
  return Engine::Prefab<Engine::ParticleSystem>([](Engine::Scene& scene) {
    auto* burst = scene.CreateGameObject("Death Burst")->AddComponent<Engine::ParticleSystem>();
    burst->burstCount = 40;
    burst->lifetime = 1.0f;
    burst->speed = 4.0f;
    burst->gravity = 9.0f;
    burst->size = 0.1f;
    burst->startColor = SceneValues::kDeathBurstColour.ToColor();
    burst->destroyWhenFinished = true;
    return burst;
  });
}

Engine::Prefab<TimerPariticleLife> MakeBlockBreakBurstTemplate() {
  return Engine::Prefab<TimerPariticleLife>([](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Block Break Burst");
    auto* chips = root->AddComponent<Engine::ParticleSystem>();
    chips->burstCount = 18;
    chips->lifetime = 0.7f;
    chips->speed = 3.2f;
    chips->gravity = 10.0f;
    chips->size = 0.09f;
    // Out and away from the tower, never back across the character's path.
    chips->sidewaysAtLeast = 0.6f;
    chips->towardsSide = 1.0f;
    chips->fadeFrom = 0.5f;
    chips->clearRadius = SceneValues::kChipsClearRadius;
    auto* timer = root->AddComponent<TimerPariticleLife>();
    timer->TimeLife = SceneValues::kBreakBurstSeconds;
    return timer;
  });
}

Engine::Prefab<Engine::ParticleSystem> MakeBlockChipsTemplate() {
  return Engine::Prefab<Engine::ParticleSystem>([](Engine::Scene& scene) {
    auto* chips = scene.CreateGameObject("Block Chips")->AddComponent<Engine::ParticleSystem>();
    chips->burstCount = 14;
    chips->lifetime = 0.45f;
    chips->speed = 3.0f;
    chips->gravity = 9.0f;
    chips->size = 0.1f;
    // Out to both sides, clear of the character sinking through the block's place; those still
    // about it fade.
    chips->sidewaysAtLeast = 0.75f;
    chips->fadeFrom = 0.5f;
    chips->clearRadius = SceneValues::kChipsClearRadius;
    chips->destroyWhenFinished = true;
    return chips;
  });
}

Engine::Prefab<BlockFlash> MakeBlockFlashTemplate() {
  return Engine::Prefab<BlockFlash>([](Engine::Scene& scene) {
    // A glow is drawn as a ball, brightest where it faces the camera: a thin lens over the block's
    // face, and a smaller one in front of it for a white-hot middle. Each fades on its own.
    auto addLens = [](Engine::GameObject& object, Engine::Vector3 size) {
      auto* renderer = object.AddComponent<Engine::MeshRenderer>();
      renderer->shape = Engine::MeshShape::Glow;
      renderer->size = size;
      // A new material for each lens: with a shared one, fading one lens would fade the other too.
      renderer->material = std::make_shared<Engine::Material>("Block Flash", Engine::Color::White());
    };
    Engine::GameObject* root = scene.CreateGameObject("Block Flash");
    addLens(*root, {kBlockWidth * 0.55f, kBlockDrawnHeight * 0.8f, 0.2f});
    Engine::GameObject* core = scene.CreateGameObject("Core", &root->GetTransform());
    // The root's lens is 0.2 thick, so its front lies 0.1 from the middle. The core is 0.15 thick
    // and moved by 0.05, so its front reaches 0.05 + 0.075 = 0.125 and stands out of the larger
    // lens.
    core->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.05f});
    addLens(*core, {kBlockWidth * 0.4f, kBlockDrawnHeight * 0.55f, 0.15f});
    return root->AddComponent<BlockFlash>();
  });
}
