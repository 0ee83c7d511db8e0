#pragma once

#include <utility>

#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "ui/fx/fx_object.h"
#include "ui/fx/fx_ui_animation.h"

namespace Vantor::UI::FX {

struct FXUIObjectSceneValues {
  // The particle's flight, on the same object.
  Engine::Ref<FXUIAnimation> m_animation;
  // Starts each flight a little off the given point, so that a burst does not look like one coin.
  bool randomOffsetOnStart = false;
  // Canvas units, per axis.
  float offsetMin = 0.05f;
  float offsetMax = 0.1f;
};

// An interface particle: places itself at the start point and launches its flight.
class FXUIObject : public FXObject, private FXUIObjectSceneValues {
 public:
  using SceneValues = FXUIObjectSceneValues;

  explicit FXUIObject(SceneValues values) : SceneValues(std::move(values)) {}

  // Moves to startPosition (offset at random in x and y when set so; z is never offset) and plays
  // the flight from there to targetPoint.
  void Go(Engine::Vector3 startPosition, Engine::Ref<Engine::Transform> targetPoint);

  const Engine::Ref<FXUIAnimation>& animation() const { return m_animation; }
};

}  // namespace Vantor::UI::FX
