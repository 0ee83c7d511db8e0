#pragma once

#include "engine/object.h"
#include "engine/tween_animation.h"
#include "ui/fx/fx_ui_generator.h"

namespace Vantor::UI::FX {

struct ExampleFXUIGeneratorSceneValues {
  // A random-size burst on a click when true, one particle when false.
  bool manyFXs = false;
};

// The win screen's coins: a burst from the generator's own place, with a tween in the scene run
// again from its beginning, and the arrival sound, on every arrival.
class ExampleFXUIGenerator : public FXUIGenerator, private ExampleFXUIGeneratorSceneValues {
 public:
  using SceneValues = ExampleFXUIGeneratorSceneValues;

  ExampleFXUIGenerator(FXGenerator::SceneValues pool, FXUIGenerator::SceneValues burst, SceneValues values);

  // Restarted on every arrival; what it animates is chosen in the scene. Absent: nothing to run.
  Engine::Ref<Engine::TweenAnimation> tweenAnimation;

  // A random-size burst from here, with the tween run and the arrival sound played on each
  // arrival until the burst ends.
  void MakeMoneyFX();

 private:
  void ParticleReachedTargetEvent(FXUIGenerator& generator);
  void FXReachedTargetEvent(FXUIGenerator& generator);
  // For a button wired in the scene; none is.
  void OnClick();
};

}  // namespace Vantor::UI::FX
