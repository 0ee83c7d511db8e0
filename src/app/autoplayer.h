#pragma once

#include "engine/scene.h"

// A built-in player. It looks at what a player sees (the character's colour, the colour of the
// blocks under it, the charge) and acts only through finger events, as a person would.
class Autoplayer {
 public:
  // Decides for the coming frame and queues its finger events.
  void BeforeFrame(Engine::Scene& scene);

 private:
  bool holding_ = false;
  double pressedAt_ = 0.0;
};
