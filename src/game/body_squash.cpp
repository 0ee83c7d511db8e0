#include "game/body_squash.h"

#include <cmath>
#include <numbers>

#include "engine/time.h"
#include "engine/transform.h"

namespace {

// One and a quarter swings: flat, stretched, flat a little, then the rest shape.
constexpr float kSwings = 2.5f * std::numbers::pi_v<float>;

}  // namespace

void BodySquash::Squash() {
  age_ = 0.0f;
  squashing_ = true;
  Shape(depth);
}

void BodySquash::Update() {
  if (!squashing_) return;
  age_ += Engine::Time::DeltaTime();
  const float t = age_ / seconds;
  if (t >= 1.0f) {
    squashing_ = false;
    Shape(0.0f);
    return;
  }
  const float fade = (1.0f - t) * (1.0f - t);
  Shape(depth * fade * std::cos(kSwings * t));
}

void BodySquash::Shape(float flattening) {
  const float height = 1.0f - flattening;
  // Wider as it is flatter, so it reads as the same soft ball pressed down.
  const float width = 1.0f + flattening * 0.5f;
  GetTransform().SetLocalScale({width, height, width});
  GetTransform().SetLocalPosition({0.0f, -radius * flattening, 0.0f});
}
