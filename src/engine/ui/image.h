#pragma once

#include <algorithm>
#include <string>

#include "engine/component.h"
#include "engine/math_types.h"

namespace Engine::UI {

// A picture: a sprite (by name, drawn by the front end), a tint and a fill amount kept in 0..1.
class Image : public Component {
 public:
  std::string sprite;
  Color color = Color::White();

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace Engine::UI
