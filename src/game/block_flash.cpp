/*
 * Ages the copy each frame and derives both scale and alpha from one clamped fraction, so a long
 * frame still ends exactly at full size and zero alpha.
 */
#include "game/block_flash.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/transform.h"

void BlockFlash::Awake() {
  for (Engine::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>()) {
    renderers_.emplace_back(renderer);
  }
}

void BlockFlash::Update() {
  age_ += Engine::Time::DeltaTime();
  const float t = std::min(1.0f, age_ / seconds);
  // Halfway through, with the default values, t is 0.5, the scale 1.125 and the alpha 0.5.
  const float scale = 1.0f + growth * t;
  GetTransform().SetLocalScale({scale, scale, scale});
  for (const Engine::Ref<Engine::MeshRenderer>& renderer : renderers_) {
    if (!renderer || !renderer->material) continue;
    Engine::Color colour = renderer->material->GetMainColor();
    colour.a = startAlpha * (1.0f - t);
    renderer->material->SetMainColor(colour);
  }
  if (t >= 1.0f) Engine::Destroy(&GetGameObject());
}
