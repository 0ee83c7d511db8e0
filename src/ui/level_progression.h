#pragma once

#include <utility>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

// A distance bar that runs down as the character nears an end point, once SetDistance has run.
class LevelProgression : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> startPoint;
  Engine::Ref<Engine::Transform> endPoint;
  Engine::Ref<Engine::Transform> playerTransform;
  float levelDistance = 0.0f;
  Engine::Ref<Engine::UI::Slider> progressionSlider;

  explicit LevelProgression(Engine::Ref<Engine::UI::Label> label = {}) : currentLevelLabel(std::move(label)) {}

  void Update() override;

  void SetDistance();
  static float FastDistance(Engine::Vector3 start, Engine::Vector3 end);

 private:
  Engine::Ref<Engine::UI::Label> currentLevelLabel;
  bool updateDistance = false;
};
