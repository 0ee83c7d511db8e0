#pragma once

#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "ui/fx/fx_generator.h"
#include "ui/fx/fx_ui_animation.h"
#include "ui/fx/fx_ui_object.h"

namespace Vantor::UI::FX {

struct FXUIGeneratorSceneValues {
  // Where every particle flies.
  Engine::Ref<Engine::Transform> transformTarget;
  // The size of a random burst, both ends included.
  int packCountMin = 3;
  int packCountMax = 5;
  // Seconds of scaled time after each launch, the last one included.
  float timeBetweenParts = 0.1f;
  // Seconds of scaled time between the start of a burst and its first launch.
  float startDelay = 0.0f;
};

// Launches bursts of interface particles from a point to the target, takes each back when it
// arrives, and reports every arrival and the end of each burst. One burst runs at a time: a burst
// started while another runs restarts the count of arrivals that both wait on.
class FXUIGenerator : public FXGenerator<FXUIObject>, private FXUIGeneratorSceneValues {
 public:
  using SceneValues = FXUIGeneratorSceneValues;

  // Raised once at the end of each burst, after its last particle has arrived.
  Engine::Event<FXUIGenerator&> OnFXReachedTargetEvent;
  // Raised once for each particle that reaches the target.
  Engine::Event<FXUIGenerator&> OnParticleReachedTargetEvent;

  // Switching the generator's object off stops its burst and the flights with it: the particles
  // still out are taken back, so that none stays frozen on screen once it is on again.
  void OnDisable() override;

 protected:
  FXUIGenerator(FXGenerator::SceneValues pool, SceneValues values);

  // Each starts a burst from validPosition (canvas units) and returns at once.
  void MakeFX(Engine::Vector3 validPosition);
  // packCountMin to packCountMax particles.
  void MakeFXMany(Engine::Vector3 validPosition);
  void MakeFXMany(Engine::Vector3 validPosition, int count);

  // The burst: launches count particles timeBetweenParts apart after startDelay, waits for all of
  // them to arrive and raises OnFXReachedTargetEvent. A pool that runs out ends it early, without
  // the event.
  virtual Engine::Routine FXWorkRoutine(Engine::Vector3 validPosition, int count);

 private:
  void OnParticleReachedTarget(FXUIAnimation& fxuiAnimation);

  int finishedParts = 0;
};

}  // namespace Vantor::UI::FX
