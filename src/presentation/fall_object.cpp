#include "presentation/fall_object.h"

#include "engine/scene.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {

constexpr float kArrived = 0.2f;

}  // namespace

void FallObject::Start() {
  target = GetTransform().Position();
  target.y -= Distance;
}

void FallObject::Update() {
  Engine::Transform& transform = GetTransform();
  const Engine::Vector3 position = transform.Position();
  const float left = Engine::Vector3::Distance(position, target);
  if (left < kArrived) {
    Engine::Destroy(&GetGameObject());
    return;
  }
  const float step = Speed * Engine::Time::DeltaTime();
  transform.SetPosition(step >= left ? target : position + (target - position) * (step / left));
  // The spin is per frame, not per second: it goes on while the game is paused.
  transform.Rotate(Engine::Quaternion::AroundZ(RotationSpeed));
}
