#pragma once

#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/math_types.h"

namespace Engine::UI {

enum class TextAlignment { Left, Center, Right };

// What becomes of text wider than its label's rectangle: drawn smaller until it fits, or drawn at
// its size with as many of its first characters as fit and an ellipsis (for plain text, a name).
enum class TextOverflow { Shrink, Ellipsis };

// A rich-text label: its text may hold <color=#RRGGBB> tags. It is drawn in its rectangle,
// centred from top to bottom and placed across by its alignment; text wider than the rectangle
// is drawn smaller or cut short, as `overflow` says.
class Label : public Component {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  Color color = Color::White();
  float fontSize = 48.0f;  // canvas units from the font's ascent to its descent
  TextAlignment alignment = TextAlignment::Center;
  TextOverflow overflow = TextOverflow::Shrink;
  // A soft shadow under the letters keeps white text readable on a bright sky.
  bool dropShadow = true;
  // A dark edge all round the letters keeps text over the moving scene readable; none when clear.
  Color outline{0.0f, 0.0f, 0.0f, 0.0f};

 private:
  std::string text_;
};

}  // namespace Engine::UI
