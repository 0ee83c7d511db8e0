#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math_types.h"

namespace Gl {

// A stretch of a label's text in one colour. No colour means the label's own colour.
struct TextRun {
  std::string text;
  std::optional<Engine::Color32> color;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits a label's text into runs. Understood: <color=#RRGGBB>, <color=#RRGGBBAA> (hex digits of
// either case) and </color>. A tag holds until its </color> or the end of the text; nested tags
// restore the outer colour when they close; a </color> with nothing open is dropped. Anything else
// that looks like a tag, including a malformed colour tag, is kept as plain text.
// Line breaks stay in the runs' text. Adjacent runs of the same colour are merged and empty runs
// dropped, so an empty text gives no runs. Safe for any bytes.
std::vector<TextRun> ParseRichText(std::string_view text);

// The text with its colour tags taken out.
std::string StripRichText(std::string_view text);

}  // namespace Gl
