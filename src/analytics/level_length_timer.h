#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace Vantor::Scripts::Statlane {

// Counts the whole seconds of game time since the level started; stands still while the game is
// paused and stops when play on the level is over (its loss, or its win window showing).
class LevelLengthTimer : public Engine::Component {
 public:
  static float Value;

  void OnEnable() override;
  void OnDisable() override;

  static void ResetClassState() { Value = 0.0f; }

 private:
  void OnLevelStarted();
  void OnLevelFinished();
  Engine::Routine Count();
};

}  // namespace Vantor::Scripts::Statlane
