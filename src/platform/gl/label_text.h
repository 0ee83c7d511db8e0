#pragma once

#include <string>

#include "engine/ui/label.h"
#include "platform/gl/font_atlas.h"

namespace Gl {

// What a label draws in a rectangle `width` wide when its letters are to be `size` high (both in
// the same units): its text, or its start cut short with an ellipsis, at that size or smaller so
// that it fits, as the label's overflow says.
struct ShownText {
  std::string text;
  float size = 0;
};

ShownText ShowLabel(const FontAtlas& font, const Engine::UI::Label& label, float size, float width);

}  // namespace Gl
