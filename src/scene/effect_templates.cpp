#include "scene/effect_templates.h"

#include "engine/game_object.h"
#include "engine/scene.h"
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
    auto* timer = root->AddComponent<TimerPariticleLife>();
    timer->TimeLife = SceneValues::kBreakBurstSeconds;
    return timer;
  });
}
