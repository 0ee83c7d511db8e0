/*
 * Grows a star to full scale from the zero that ResetStar sets, so a reset has to come before each
 * showing.
 */
#include "ui/end_game_stars.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/static_manager.h"

namespace Vantor::UI {

void EndGameStars::ShowStar() {
  if (!coloredStarImage) return;
  // The callback keeps its own copy of the reference, not this struct, as it runs only after delay
  // and duration, 0.5 + 0.5 = 1 second by default.
  const Engine::Ref<Engine::ParticleSystem> spark = sparkParticle;
  coloredStarImage->GetScene()
      .Tweens()
      .LocalScale(coloredStarImage->GetTransform(), 1.0f, showDuration)
      .SetEase(Engine::Easing::OutBounce)
      .SetDelay(showDelay)
      .OnComplete([spark] {
        if (spark) spark->Play();
        StaticManager::LightVibrate();
      });
}

void EndGameStars::ResetStar() {
  if (coloredStarImage) coloredStarImage->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

}  // namespace Vantor::UI
