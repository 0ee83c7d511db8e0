/*
 * Grows and fades a broken block's flash by its age each frame and destroys the object when its
 * time is up; Awake gathers the renderers once, and Vary alters the shape and starting alpha that
 * Update then reads.
 */
#include "game/block_flash.h"

#include <algorithm>
#include <cmath>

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

namespace {

// Steps through 0..1 that never repeat and stay far apart from one break to the next.
float Spread(int n, float step) {
  const float at = static_cast<float>(n) * step;
  return at - std::floor(at);
}

}  // namespace

// Break 2 gives across 0.236 and tall 0.510: a shape 0.84 wide and 1.00 tall, alpha cut to 0.60 of
// its start, and a shift of -0.13. Calls add up, since alpha and position change from their
// current values.
void BlockFlash::Vary(int breakInPress) {
  if (breakInPress <= 1) return;
  const float across = Spread(breakInPress, 0.618034f);
  const float tall = Spread(breakInPress, 0.754878f);
  shape_ = {0.7f + 0.6f * across, 0.75f + 0.5f * tall, 1.0f};
  startAlpha *= 0.45f + 0.3f * tall;
  GetTransform().SetPosition(GetTransform().Position() + Engine::Vector3{(across - 0.5f) * 0.5f, 0.0f, 0.0f});
}

void BlockFlash::Update() {
  age_ += Engine::Time::DeltaTime();
  const float t = std::min(1.0f, age_ / seconds);
  const float scale = 1.0f + growth * t;
  GetTransform().SetLocalScale(shape_ * scale);
  for (const Engine::Ref<Engine::MeshRenderer>& renderer : renderers_) {
    if (!renderer || !renderer->material) continue;
    Engine::Color colour = renderer->material->GetMainColor();
    colour.a = startAlpha * (1.0f - t);
    renderer->material->SetMainColor(colour);
  }
  if (t >= 1.0f) Engine::Destroy(&GetGameObject());
}
