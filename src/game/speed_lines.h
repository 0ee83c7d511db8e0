#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"

class PlayerController;

// Streaks of light rushing up past the character while a finger drives it down: brighter and
// longer the faster it goes, fading as it stops or is let go, and never with reduced motion.
// Each streak is a thin glow on an object of its own below this one (the template places them:
// across and in depth where they pass, and their height as their place in the stream, switched
// off); they are on only while they show, so a character at rest costs nothing to draw.
class SpeedLines : public Engine::Component {
 public:
  Engine::Ref<PlayerController> character;
  // The descent speed (units a second) at which the streaks are at their brightest, and that alpha.
  float fullSpeed = 6.0f;
  float brightest = 0.85f;
  float fadeRate = 8.0f;  // 1/seconds; how quickly they come and go
  // They rush past faster than the descent, as the eye reads speed, over this stretch of height
  // about the character, from `lowest` up.
  float rush = 1.6f;
  float lowest = -1.6f;
  float stretch = 3.6f;
  // A streak's half length: the least, and what each unit a second of speed adds.
  float shortest = 0.1f;
  float lengthPerSpeed = 0.1f;
  float halfWidth = 0.03f;

  // 0 (none) to 1 (the brightest).
  float Strength() const { return strength_; }

  void Awake() override;
  void Update() override;

 private:
  struct Streak {
    Engine::Ref<Engine::MeshRenderer> renderer;
    Engine::Vector3 place;  // its height there is its place in the stream
  };
  void Show(bool shown);

  std::vector<Streak> streaks_;
  float strength_ = 0.0f;
  float shownSpeed_ = 0.0f;
  float travelled_ = 0.0f;
  bool shown_ = false;
};
