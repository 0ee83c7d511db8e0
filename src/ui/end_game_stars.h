#pragma once

#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/ui/image.h"

namespace Vantor::UI {

// A star of the win window: it bounces in with a spark.
struct EndGameStars {
  Engine::Ref<Engine::ParticleSystem> sparkParticle;
  Engine::Ref<Engine::UI::Image> coloredStarImage;
  float showDuration = 0.5f;
  float showDelay = 0.5f;

  void ShowStar();
  void ResetStar();
};

}  // namespace Vantor::UI
