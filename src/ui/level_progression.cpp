/*
 * Measures along the x axis how far the character still is from the end point and shows it on a
 * slider. SetDistance sets the slider's full range and switches tracking on; until then Update
 * does nothing, and afterwards it replaces levelDistance with what is left.
 */
#include "ui/level_progression.h"

#include <cmath>
#include <string>

#include "game/static_manager.h"

float LevelProgression::FastDistance(Engine::Vector3 start, Engine::Vector3 end) { return std::fabs(start.x - end.x); }

void LevelProgression::SetDistance() {
  if (!startPoint || !endPoint) return;
  levelDistance = FastDistance(startPoint->Position(), endPoint->Position());
  if (progressionSlider) {
    progressionSlider->SetMaxValue(levelDistance);
    progressionSlider->SetValue(levelDistance);
  }
  if (currentLevelLabel) currentLevelLabel->SetText(std::to_string(StaticManager::levelID));
  updateDistance = true;
}

void LevelProgression::Update() {
  if (!updateDistance || !playerTransform || !endPoint) return;
  float distance = FastDistance(playerTransform->Position(), endPoint->Position());
  // Less than one unit counts as arrived, so 0.8 left shows an empty bar.
  if (distance < 1.0f) distance = 0.0f;
  levelDistance = distance;
  if (progressionSlider) progressionSlider->SetValue(distance);
}
