#pragma once

#include "engine/component.h"

// Squashes the character's visible body on a contact and lets it spring back: flattened and
// widened at first, a stretch past its shape, then still. Only the drawn body moves (the object it
// is on, under the character), never the collider or the physics.
class BodySquash : public Engine::Component {
 public:
  // The body's radius: its bottom stays where it touches while it flattens.
  float radius = 0.3f;
  // How much shorter the body is at the contact, as a fraction of its height.
  float depth = 0.3f;
  float seconds = 0.24f;

  void Squash();
  bool IsSquashing() const { return squashing_; }

  void Update() override;

 private:
  void Shape(float flattening);

  float age_ = 0.0f;
  bool squashing_ = false;
};
