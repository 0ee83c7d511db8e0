#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/routine.h"

// The block-break burst: coloured like the character, gone after a while.
class TimerPariticleLife : public Engine::Component {
 public:
  float TimeLife = 2.0f;

  void Start() override;
  // Sets the start colour of every particle system on this object and below it.
  void SetColorParticle(Engine::Color color);

 private:
  Engine::Routine DestroyLater();
};
