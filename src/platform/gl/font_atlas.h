#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math_types.h"

namespace Gl {

struct AtlasOptions {
  float pixelHeight = 64.0f;  // ascent to descent, in atlas pixels
  int width = 1024;
  int height = 1024;
  int padding = 2;  // empty pixels around each glyph, so linear filtering does not bleed
};

// One baked glyph. Offsets are from the pen on the baseline, y down, in atlas pixels.
struct Glyph {
  char32_t codepoint = 0;
  int atlasX0 = 0, atlasY0 = 0, atlasX1 = 0, atlasY1 = 0;  // its box in the bitmap
  float xOffset0 = 0, yOffset0 = 0, xOffset1 = 0, yOffset1 = 0;
  float advance = 0;
};

enum class TextAlignment { Left, Center, Right };

struct LayoutOptions {
  float size = 64.0f;  // the same measure as AtlasOptions::pixelHeight, in output pixels
  TextAlignment alignment = TextAlignment::Left;
  Engine::Color color = Engine::Color::White();  // the label's colour: text outside colour tags
  float lineSpacing = 1.0f;                      // times the font's line height
};

// One character drawn: its corners in output pixels and its texture coordinates in 0..1.
// A space gives an empty quad (x0 == x1) so that quads follow the characters one to one.
struct GlyphQuad {
  char32_t codepoint = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  Engine::Color color;
};

// Laid-out text. x runs right and y down from the origin; the first line's top is at y = 0 and
// lines are placed by the alignment: starting at x = 0, centred on it or ending at it.
struct TextLayout {
  std::vector<GlyphQuad> quads;
  float width = 0;   // the widest line's advance
  float height = 0;  // from the first line's top to the last line's bottom
  int lines = 0;
};

// A single-channel glyph bitmap of printable ASCII and Latin-1 baked with stb_truetype, with the
// metrics and kerning pairs needed to lay out labels.
class FontAtlas {
 public:
  static FontAtlas FromTtf(const std::vector<std::uint8_t>& ttf, const AtlasOptions& options = {});
  static FontAtlas FromFile(const std::filesystem::path& path, const AtlasOptions& options = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Width × Height coverage bytes, row by row from the top: the texture to upload.
  const std::vector<std::uint8_t>& Bitmap() const { return bitmap_; }
  float PixelHeight() const { return pixelHeight_; }
  float Ascent() const { return ascent_; }    // above the baseline, positive
  float Descent() const { return descent_; }  // below the baseline, negative
  float LineHeight() const { return ascent_ - descent_ + lineGap_; }
  // The font's em (the measure type sizes are given in) for text laid out at `size`.
  float EmSize(float size) const { return size * emPerSize_; }

  // The glyph of a character, or nullptr when it is not baked.
  const Glyph* Find(char32_t codepoint) const;
  // The pen adjustment between two characters, in atlas pixels (0 for most pairs).
  float Kerning(char32_t left, char32_t right) const;

  // Lays out a label's text: colour tags and line breaks are honoured, UTF-8 is decoded and a
  // character that is not baked is drawn as '?'.
  TextLayout Layout(std::string_view richText, const LayoutOptions& options = {}) const;
  // The width and height Layout would give, with no quads.
  TextLayout Measure(std::string_view richText, const LayoutOptions& options = {}) const;
  // The size text is drawn at in `width` output pixels: options.size, or smaller until its widest
  // line fits.
  float SizeToFit(std::string_view richText, const LayoutOptions& options, float width) const;
  // Plain text as it fits in `width` output pixels at options.size: whole, or as many of its first
  // characters as fit before "..." (never cut inside a UTF-8 character), or nothing.
  std::string CutToFit(std::string_view text, const LayoutOptions& options, float width) const;

 private:
  FontAtlas() = default;
  TextLayout Run(std::string_view richText, const LayoutOptions& options, bool withQuads) const;

  int width_ = 0;
  int height_ = 0;
  float pixelHeight_ = 0;
  float ascent_ = 0;
  float descent_ = 0;
  float lineGap_ = 0;
  float emPerSize_ = 1;
  std::vector<std::uint8_t> bitmap_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, float> kerning_;  // left << 32 | right, non-zero pairs only
};

}  // namespace Gl
