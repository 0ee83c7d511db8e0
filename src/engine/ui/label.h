#pragma once

#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/math_types.h"

namespace Engine::UI {

// A rich-text label: its text may hold <color=#RRGGBB> tags.
class Label : public Component {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  Color color = Color::White();
  float fontSize = 48.0f;

 private:
  std::string text_;
};

}  // namespace Engine::UI
