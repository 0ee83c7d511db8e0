/*
 * Runs a burst as one routine that borrows particles from the pool, launches them and then polls
 * finishedParts until every arrival is counted. Each arrival comes back through the particle's
 * finished event, which frees the particle and raises the count. Switching the object off takes
 * back what is still flying.
 */
#include "ui/fx/fx_ui_generator.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/random.h"
#include "game/static_manager.h"

namespace Vantor::UI::FX {

FXUIGenerator::FXUIGenerator(FXGenerator::SceneValues pool, SceneValues values)
    : FXGenerator(std::move(pool)), FXUIGeneratorSceneValues(std::move(values)) {}

void FXUIGenerator::MakeFX(Engine::Vector3 validPosition) { StartCoroutine(FXWorkRoutine(validPosition, 1)); }

void FXUIGenerator::MakeFXMany(Engine::Vector3 validPosition) {
  // The integer Range leaves out its upper end, hence the + 1: 3 and 5 give Range(3, 6), so 3, 4
  // or 5.
  const int count = Engine::Random::Range(packCountMin, packCountMax + 1);
  StartCoroutine(FXWorkRoutine(validPosition, count));
}

void FXUIGenerator::MakeFXMany(Engine::Vector3 validPosition, int count) {
  StartCoroutine(FXWorkRoutine(validPosition, count));
}

Engine::Routine FXUIGenerator::FXWorkRoutine(Engine::Vector3 validPosition, int count) {
  finishedParts = 0;
  co_await Engine::WaitForSeconds{startDelay};
  for (int i = 0; i < count; ++i) {
    const Engine::Ref<FXUIObject> element = fxPool->GetFreeElement();
    element->Go(validPosition, transformTarget);
    element->animation()->OnAnimationFinishedEvent.Subscribe(this, &FXUIGenerator::OnParticleReachedTarget);
    co_await Engine::WaitForSeconds{timeBetweenParts};
  }
  while (finishedParts < count) co_await Engine::NextFrame{};
  OnFXReachedTargetEvent.Raise(*this);
}

void FXUIGenerator::OnParticleReachedTarget(FXUIAnimation& fxuiAnimation) {
  OnParticleReachedTargetEvent.Raise(*this);
  // The particle is reused and each launch subscribes again; a handler left here would count its
  // next arrival twice.
  fxuiAnimation.OnAnimationFinishedEvent.Unsubscribe(this, &FXUIGenerator::OnParticleReachedTarget);
  StaticManager::MediumVibrate();
  // Being inactive is what makes the particle free in the pool.
  fxuiAnimation.GetGameObject().SetActive(false);
  ++finishedParts;
}

void FXUIGenerator::OnDisable() {
  // Only the object going off stops routines; a component merely disabled keeps its burst.
  if (GetGameObject().ActiveInHierarchy() || !fxPool) return;
  for (const Engine::Ref<FXUIObject>& particle : fxPool->GetAllElements()) {
    // Tests the particle's own flag, because under a switched-off parent no particle is active in
    // the hierarchy.
    if (!particle || !particle->GetGameObject().ActiveSelf()) continue;
    // Its flight never ends now, so this handler would otherwise count it again on its next one.
    if (particle->animation()) {
      particle->animation()->OnAnimationFinishedEvent.Unsubscribe(this, &FXUIGenerator::OnParticleReachedTarget);
    }
    particle->GetGameObject().SetActive(false);
  }
}

}  // namespace Vantor::UI::FX
