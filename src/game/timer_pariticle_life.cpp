/*
 * Start launches a coroutine that waits TimeLife seconds and then destroys the whole game object,
 * not just this component, while the particle colour can be set separately.
 */
#include "game/timer_pariticle_life.h"

#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/scene.h"

void TimerPariticleLife::Start() { StartCoroutine(DestroyLater()); }

Engine::Routine TimerPariticleLife::DestroyLater() {
  co_await Engine::WaitForSeconds{TimeLife};
  Engine::Destroy(&GetGameObject());
}

void TimerPariticleLife::SetColorParticle(Engine::Color color) {
  for (Engine::ParticleSystem* system : GetGameObject().GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    system->startColor = color;
  }
}
