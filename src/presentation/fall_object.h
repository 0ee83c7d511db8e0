#pragma once

#include "engine/component.h"
#include "engine/math_types.h"

// A piece of the scenery falling past the tower: straight down a set distance, spinning, and gone
// on arrival.
class FallObject : public Engine::Component {
 public:
  float Distance = 0.0f;
  float Speed = 0.0f;
  float RotationSpeed = 0.0f;  // degrees per frame, whatever the frame's length
  Engine::Vector3 target;

  void Start() override;
  void Update() override;
};
