#pragma once

#include <algorithm>

#include "engine/component.h"

namespace Engine::UI {

// A bar between a minimum and a maximum; the value is always kept inside that range.
class Slider : public Component {
 public:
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
  float NormalizedValue() const { return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f; }

 private:
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace Engine::UI
