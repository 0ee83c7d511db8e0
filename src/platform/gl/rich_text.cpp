/*
 * Splits a label into coloured runs in one pass over its text. Plain text gathers until a valid
 * tag is met, then is stored in the colour that held before the tag, and a stack of open colours
 * gives the one that follows. Text without its tags comes from the same parse, so both agree on
 * what counts as a tag.
 */
#include "platform/gl/rich_text.h"

#include <cstddef>
#include <cstdint>

namespace Gl {
namespace {

// Both tags must be in lower case here, since StartsWithAt lowers only the text it compares.
constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive test that `text` starts with `prefix` at `at`.
bool StartsWithAt(std::string_view text, std::size_t at, std::string_view prefix) {
  // `at` must not be past the end of the text, or this unsigned subtraction would wrap.
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[at + i]) != prefix[i]) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads <color=#RRGGBB> or <color=#RRGGBBAA> at `at`. Gives the tag's length, or 0.
std::size_t ReadColorTag(std::string_view text, std::size_t at, Engine::Color32& color) {
  if (!StartsWithAt(text, at, kOpen)) return 0;
  const std::size_t digitsAt = at + kOpen.size();
  std::size_t digits = 0;
  // Counts up to nine digits, so that a ninth is noticed and the tag refused rather than cut to
  // eight.
  while (digitsAt + digits < text.size() && digits <= 8 && HexDigit(text[digitsAt + digits]) >= 0) {
    ++digits;
  }
  if (digits != 6 && digits != 8) return 0;
  if (digitsAt + digits >= text.size() || text[digitsAt + digits] != '>') return 0;

  // With six digits the alpha stays at 255, fully opaque.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < digits / 2; ++i) {
    const int high = HexDigit(text[digitsAt + 2 * i]);
    const int low = HexDigit(text[digitsAt + 2 * i + 1]);
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  color = {bytes[0], bytes[1], bytes[2], bytes[3]};
  // The whole tag with its '>': 8 + 6 + 1 = 15 for the six-digit form.
  return kOpen.size() + digits + 1;
}

// Merging here also joins text on both sides of a dropped tag, as no colour equals no colour.
void Append(std::vector<TextRun>& runs, std::string_view piece, const std::optional<Engine::Color32>& color) {
  if (piece.empty()) return;
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text.append(piece);
    return;
  }
  runs.push_back({std::string(piece), color});
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  std::vector<Engine::Color32> open;  // colours of the tags still open, innermost last
  auto current = [&open]() -> std::optional<Engine::Color32> {
    if (open.empty()) return std::nullopt;
    return open.back();
  };

  // Start of the text read but not yet stored in a run.
  std::size_t plainFrom = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] != '<') {
      ++at;
      continue;
    }
    Engine::Color32 color;
    if (const std::size_t length = ReadColorTag(text, at, color); length > 0) {
      // Stored before the push, because this text belongs to the outer colour.
      // "a<color=#FF0000>b</color>c" gives "a" without a colour, "b" in red and "c" without a
      // colour.
      Append(runs, text.substr(plainFrom, at - plainFrom), current());
      open.push_back(color);
      at += length;
      plainFrom = at;
    } else if (StartsWithAt(text, at, kClose)) {
      Append(runs, text.substr(plainFrom, at - plainFrom), current());
      if (!open.empty()) open.pop_back();
      at += kClose.size();
      plainFrom = at;
    } else {
      // Not a tag: the '<' stays in the waiting plain text, and the search goes on from the next
      // character.
      ++at;
    }
  }
  // The rest of the text, in the colour of a tag left open if there is one.
  Append(runs, text.substr(plainFrom), current());
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  for (const TextRun& run : ParseRichText(text)) plain += run.text;
  return plain;
}

}  // namespace Gl
