/*
 * Sends coin effects out from this object and answers their arrivals with a sound and a tween.
 * MakeMoneyFX subscribes both handlers before it starts the burst, and the handler for the whole
 * effect's arrival removes them again, so that a later burst isn't answered twice.
 */
#include "ui/fx/example_fx_ui_generator.h"

#include <utility>

#include "engine/ui/canvas_position.h"
#include "presentation/sound_manager.h"

namespace Vantor::UI::FX {

ExampleFXUIGenerator::ExampleFXUIGenerator(FXGenerator::SceneValues pool, FXUIGenerator::SceneValues burst,
                                           SceneValues values)
    : FXUIGenerator(std::move(pool), std::move(burst)), ExampleFXUIGeneratorSceneValues(values) {}

void ExampleFXUIGenerator::MakeMoneyFX() {
  OnParticleReachedTargetEvent.Subscribe(this, &ExampleFXUIGenerator::ParticleReachedTargetEvent);
  OnFXReachedTargetEvent.Subscribe(this, &ExampleFXUIGenerator::FXReachedTargetEvent);
  MakeFXMany(Engine::UI::CanvasPosition(GetTransform()));
}

void ExampleFXUIGenerator::ParticleReachedTargetEvent(FXUIGenerator&) {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayCoinArrivalMusic();
  if (!tweenAnimation) return;
  // Coins can land while the last pop is still running, so the tween goes back to its start before
  // playing.
  tweenAnimation->Restart();
  tweenAnimation->Rewind();
  tweenAnimation->Play();
}

void ExampleFXUIGenerator::FXReachedTargetEvent(FXUIGenerator&) {
  OnParticleReachedTargetEvent.Unsubscribe(this, &ExampleFXUIGenerator::ParticleReachedTargetEvent);
  OnFXReachedTargetEvent.Unsubscribe(this, &ExampleFXUIGenerator::FXReachedTargetEvent);
}

void ExampleFXUIGenerator::OnClick() {
  const Engine::Vector3 position = Engine::UI::CanvasPosition(GetTransform());
  // Neither branch subscribes the arrival handlers; only MakeMoneyFX does that.
  if (manyFXs) {
    MakeFXMany(position);
  } else {
    StartCoroutine(FXWorkRoutine(position, 1));
  }
}

}  // namespace Vantor::UI::FX
