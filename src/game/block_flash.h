#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"

namespace Engine {
class MeshRenderer;
}

// The flash of a broken block: a bright see-through copy at the block's place that grows a little
// and fades, then removes itself. See-through, so the character sinking into the place shows.
// Every renderer on its object and below it fades alike, each through its own material.
class BlockFlash : public Engine::Component {
 public:
  float seconds = 0.1f;
  // How much larger the copy is at the end than at the start.
  float growth = 0.25f;
  float startAlpha = 1.0f;

  // Varies the flash by the break's place in its press (1 for the first), so that a hold's breaks
  // in quick succession never strobe the same disc: after the first, each is dimmer, of another
  // width and height, and a little off the middle.
  void Vary(int breakInPress);

  void Awake() override;
  void Update() override;

 private:
  Engine::Vector3 shape_{1.0f, 1.0f, 1.0f};
  std::vector<Engine::Ref<Engine::MeshRenderer>> renderers_;
  float age_ = 0.0f;
};
