#pragma once

#include <algorithm>

#include "engine/component.h"
#include "engine/math_types.h"

namespace Engine::UI {

// A bar between a minimum and a maximum; the value is always kept inside that range. It is drawn
// as a rounded track filled from the left up to its value.
class Slider : public Component {
 public:
  Color backgroundColor{1.0f, 1.0f, 1.0f, 0.45f};
  Color fillColor = Color::White();

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  float Value() const { return value_; }
  void SetMinValue(float minimum) {
    minValue_ = minimum;
    SetValue(value_);
  }
  void SetMaxValue(float maximum) {
    maxValue_ = maximum;
    SetValue(value_);
  }
  void SetValue(float value) { value_ = std::clamp(value, minValue_, std::max(minValue_, maxValue_)); }
  // The filled part, 0 to 1.
  float NormalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
  }

 private:
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace Engine::UI
