#pragma once

#include "engine/collider.h"
#include "engine/component.h"

// The platform under the tower; the character's touch on it wins the level.
class FinishPlatform : public Engine::Component {
 public:
  void OnCollisionEnter(const Engine::Collision& collision) override;
};
