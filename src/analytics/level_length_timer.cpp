/*
 * Runs a counting coroutine from a level's start event to its finish event, which leaves the total
 * in the static value to be read.
 */
#include "analytics/level_length_timer.h"

#include "analytics/statlane_manager.h"

namespace Vantor::Scripts::Statlane {

float LevelLengthTimer::Value = 0.0f;

void LevelLengthTimer::OnEnable() {
  StatlaneManager::OnLevelStart.Subscribe(this, &LevelLengthTimer::OnLevelStarted);
  StatlaneManager::OnLevelFinish.Subscribe(this, &LevelLengthTimer::OnLevelFinished);
}

void LevelLengthTimer::OnDisable() {
  StatlaneManager::OnLevelStart.Unsubscribe(this, &LevelLengthTimer::OnLevelStarted);
  StatlaneManager::OnLevelFinish.Unsubscribe(this, &LevelLengthTimer::OnLevelFinished);
}

void LevelLengthTimer::OnLevelStarted() {
  // Without this, a second start with no finish between would leave two coroutines adding to
  // Value.
  StopAllCoroutines();
  Value = 0.0f;
  StartCoroutine(Count());
}

void LevelLengthTimer::OnLevelFinished() { StopAllCoroutines(); }

Engine::Routine LevelLengthTimer::Count() {
  while (true) {
    co_await Engine::WaitForSeconds{1.0f};
    Value += 1.0f;
  }
}

}  // namespace Vantor::Scripts::Statlane
