/*
 * Bakes the glyphs of a TrueType font into a one-byte-per-pixel bitmap with stb_truetype, then
 * lays out rich text from the result. FromTtf fills the bitmap, metrics, glyph table and kerning
 * table once, in pixels at the baked height; layout reads only these and scales them to the size
 * asked for. Layout and Measure share Run, so a measured width is the width that gets drawn.
 * SizeToFit and CutToFit build on Measure.
 */
#include "platform/gl/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/gl/rich_text.h"

namespace Gl {
namespace {

// Printable ASCII and the printable half of Latin-1: the labels, numbers and player names.
struct CodepointRange {
  char32_t first;
  int count;
};
// The counts are end minus start: 95 characters from 0x20 to 0x7E and 96 from 0xA0 to 0xFF.
constexpr CodepointRange kRanges[] = {{0x20, 0x7F - 0x20}, {0xA0, 0x100 - 0xA0}};

// Drawn for a character that was not baked; if the font lacks this one too, the character is left
// out.
constexpr char32_t kReplacement = '?';

std::uint64_t PairKey(char32_t left, char32_t right) {
  // The left character takes the high 32 bits, so a pair and its reverse have different keys.
  return (static_cast<std::uint64_t>(left) << 32) | static_cast<std::uint64_t>(right);
}

// Decodes one UTF-8 character at `at` and moves past it. A malformed sequence gives U+FFFD and
// moves past its first byte only.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  // Made unsigned because char may be signed, and a negative value would pass for ASCII below.
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // Sequence length, the lead byte's bits and the least value that needs that many bytes.
  int length = 4;
  char32_t value = lead & 0x07;
  char32_t least = 0x10000;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) != 0xF0) {
    ++at;
    return 0xFFFD;
  }
  // Checked before the loop, which would otherwise read past the end of a text cut off in
  // mid-character.
  if (text.size() - at < static_cast<std::size_t>(length)) {
    ++at;
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh: C3 41
    // gives U+FFFD and then 'A'.
    if ((next & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: C3 A9 starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
    value = (value << 6) | (next & 0x3F);
  }
  // Refuses overlong forms, such as C0 80 for 0, as well as surrogates and values past the Unicode
  // range.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return 0xFFFD;
  }
  at += length;
  return value;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

Engine::Color QuadColor(const std::optional<Engine::Color32>& tag, Engine::Color label) {
  if (!tag) return label;
  Engine::Color color = tag->ToColor();
  color.a *= label.a;  // the label still fades its tagged text
  return color;
}

struct LineItem {
  const Glyph* glyph;
  Engine::Color color;
};

}  // namespace

// Throws on bad sizes, unusable font data or failed packing, so a caller never receives a
// half-filled atlas.
FontAtlas FontAtlas::FromTtf(const std::vector<std::uint8_t>& ttf, const AtlasOptions& options) {
  if (options.width <= 0 || options.height <= 0 || options.pixelHeight <= 0 || options.padding < 0) {
    throw std::invalid_argument("font atlas: bad size");
  }
  // stb_truetype trusts the tables it reads; this only turns away what is plainly no font.
  if (ttf.size() < 12) throw std::runtime_error("font atlas: not a TrueType font");
  const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  stbtt_fontinfo info;
  if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
    throw std::runtime_error("font atlas: not a TrueType font");
  }

  FontAtlas atlas;
  atlas.width_ = options.width;
  atlas.height_ = options.height;
  atlas.pixelHeight_ = options.pixelHeight;
  atlas.bitmap_.assign(static_cast<std::size_t>(options.width) * static_cast<std::size_t>(options.height), 0);

  std::vector<std::vector<stbtt_packedchar>> packed;
  std::vector<stbtt_pack_range> ranges;
  for (const CodepointRange& range : kRanges) {
    packed.emplace_back(static_cast<std::size_t>(range.count));
    stbtt_pack_range pack{};
    pack.font_size = options.pixelHeight;
    pack.first_unicode_codepoint_in_range = static_cast<int>(range.first);
    pack.num_chars = range.count;
    // Stays valid as the outer vector grows: moving an inner vector keeps its storage where it is.
    pack.chardata_for_range = packed.back().data();
    ranges.push_back(pack);
  }

  stbtt_pack_context context;
  if (!stbtt_PackBegin(&context, atlas.bitmap_.data(), options.width, options.height, 0, options.padding, nullptr)) {
    throw std::runtime_error("font atlas: stb_truetype could not start packing");
  }
  stbtt_PackSetSkipMissingCodepoints(&context, 1);
  const int fitted = stbtt_PackFontRanges(&context, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&context);
  if (!fitted) {
    throw std::runtime_error("font atlas: the glyphs do not fit in " + std::to_string(options.width) + "x" +
                             std::to_string(options.height) + " at " + std::to_string(options.pixelHeight) + " px");
  }

  // Turns font units into pixels so that ascent minus descent comes to pixelHeight; descent is
  // normally negative, below the baseline.
  const float scale = stbtt_ScaleForPixelHeight(&info, options.pixelHeight);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  atlas.ascent_ = ascent * scale;
  atlas.descent_ = descent * scale;
  atlas.lineGap_ = lineGap * scale;
  // The em's share of the ascent-to-descent height: 1000 units per em with ascent 950 and descent
  // -300 gives 1000 / 1250 = 0.8.
  atlas.emPerSize_ = stbtt_ScaleForPixelHeight(&info, 1.0f) / stbtt_ScaleForMappingEmToPixels(&info, 1.0f);

  std::vector<std::pair<char32_t, int>> indices;  // baked characters and their glyph indices
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    for (int i = 0; i < kRanges[r].count; ++i) {
      const char32_t codepoint = kRanges[r].first + static_cast<char32_t>(i);
      const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
      if (index == 0) continue;  // not in this font
      const stbtt_packedchar& p = packed[r][static_cast<std::size_t>(i)];
      atlas.glyphs_[codepoint] = {codepoint, p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance};
      indices.emplace_back(codepoint, index);
    }
  }

  // Tries every ordered pair once, up to 191 x 191 = 36481, so that layout needs no font data.
  // Only non-zero values are stored; Kerning gives 0 for the rest.
  for (const auto& [left, leftIndex] : indices) {
    for (const auto& [right, rightIndex] : indices) {
      const int kern = stbtt_GetGlyphKernAdvance(&info, leftIndex, rightIndex);
      if (kern != 0) atlas.kerning_[PairKey(left, right)] = kern * scale;
    }
  }
  return atlas;
}

FontAtlas FontAtlas::FromFile(const std::filesystem::path& path, const AtlasOptions& options) {
  // Binary mode keeps the font's bytes from being altered by newline translation.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("font atlas: cannot open " + path.string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw std::runtime_error("font atlas: cannot read " + path.string());
  return FromTtf(bytes, options);
}

const Glyph* FontAtlas::Find(char32_t codepoint) const {
  const auto found = glyphs_.find(codepoint);
  return found == glyphs_.end() ? nullptr : &found->second;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  // The value is in pixels at the baked height, so callers must scale it to their text size.
  const auto found = kerning_.find(PairKey(left, right));
  return found == kerning_.end() ? 0.0f : found->second;
}

TextLayout FontAtlas::Layout(std::string_view richText, const LayoutOptions& options) const {
  return Run(richText, options, true);
}

TextLayout FontAtlas::Measure(std::string_view richText, const LayoutOptions& options) const {
  // Gives the same width, height and line count as Layout, with no quads.
  return Run(richText, options, false);
}

float FontAtlas::SizeToFit(std::string_view richText, const LayoutOptions& options, float width) const {
  const float wide = Measure(richText, options).width;
  // Width grows in proportion to size, so one division is enough: size 40 measuring 500 wide gets
  // 20 for a width of 250. Text that already fits keeps its size, and a negative width counts as
  // 0.
  return wide > width && wide > 0.0f ? options.size * std::max(width, 0.0f) / wide : options.size;
}

std::string FontAtlas::CutToFit(std::string_view text, const LayoutOptions& options, float width) const {
  if (Measure(text, options).width <= width) return std::string(text);
  // The longest start that fits with the ellipsis, shortened a character at a time; a byte
  // 10xxxxxx continues the character before it.
  std::size_t end = text.size();
  while (end > 0) {
    // Drops a character before the first try, since the whole text is already too wide without the
    // dots.
    --end;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string cut(text.substr(0, end));
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    cut += "...";
    if (Measure(cut, options).width <= width) return cut;
  }
  // Reached when not even the dots fit: the last pass, at end 0, tries them alone.
  return "";
}

TextLayout FontAtlas::Run(std::string_view richText, const LayoutOptions& options, bool withQuads) const {
  const float scale = options.size / pixelHeight_;
  const float lineStep = LineHeight() * scale * options.lineSpacing;
  const Glyph* replacement = Find(kReplacement);

  TextLayout layout;
  std::vector<LineItem> line;
  // Closes the collected line in two passes, because centred and right-aligned text needs the full
  // width before its first glyph can be placed. Both passes must add kerning and advances alike,
  // or the quads would stray from the measured width.
  const auto flush = [&]() {
    float pen = 0;
    const Glyph* previous = nullptr;
    for (const LineItem& item : line) {
      if (previous) pen += Kerning(previous->codepoint, item.glyph->codepoint) * scale;
      pen += item.glyph->advance * scale;
      previous = item.glyph;
    }
    const float lineWidth = pen;
    if (lineWidth > layout.width) layout.width = lineWidth;

    if (withQuads) {
      float x = 0;
      if (options.alignment == TextAlignment::Center) x = -lineWidth / 2;
      if (options.alignment == TextAlignment::Right) x = -lineWidth;
      // y grows downwards from the top of the text. The count of finished lines is this line's
      // index, so the third line sits two steps below the first.
      const float baseline = ascent_ * scale + static_cast<float>(layout.lines) * lineStep;
      previous = nullptr;
      for (const LineItem& item : line) {
        const Glyph& g = *item.glyph;
        if (previous) x += Kerning(previous->codepoint, g.codepoint) * scale;
        GlyphQuad quad;
        quad.codepoint = g.codepoint;
        // The offsets run from the pen and the baseline to the glyph's box, so a quad may reach
        // outside its advance.
        quad.x0 = x + g.xOffset0 * scale;
        quad.y0 = baseline + g.yOffset0 * scale;
        quad.x1 = x + g.xOffset1 * scale;
        quad.y1 = baseline + g.yOffset1 * scale;
        quad.u0 = static_cast<float>(g.atlasX0) / static_cast<float>(width_);
        quad.v0 = static_cast<float>(g.atlasY0) / static_cast<float>(height_);
        quad.u1 = static_cast<float>(g.atlasX1) / static_cast<float>(width_);
        quad.v1 = static_cast<float>(g.atlasY1) / static_cast<float>(height_);
        quad.color = item.color;
        layout.quads.push_back(quad);
        x += g.advance * scale;
        previous = item.glyph;
      }
    }
    // Counted even when no glyph was collected, so blank lines keep their height.
    ++layout.lines;
    line.clear();
  };

  const std::vector<TextRun> runs = ParseRichText(richText);
  // A line carries on from one run to the next, so a change of colour neither breaks it nor loses
  // the kerning across the boundary.
  for (const TextRun& run : runs) {
    const Engine::Color color = QuadColor(run.color, options.color);
    for (std::size_t at = 0; at < run.text.size();) {
      char32_t codepoint = NextCodepoint(run.text, at);
      if (codepoint == '\n') {
        flush();
        continue;
      }
      // Must come before the control check, which would drop the tab.
      if (codepoint == '\t') codepoint = ' ';
      // This also drops a carriage return, so "\r\n" breaks the line once.
      if (IsControl(codepoint)) continue;
      const Glyph* glyph = Find(codepoint);
      if (!glyph) glyph = replacement;
      if (glyph) line.push_back({glyph, color});
    }
  }
  // The last line has no newline to close it. Text ending in a newline therefore gets an empty
  // last line, while text that gives no runs has no lines and no height.
  if (!runs.empty()) flush();

  if (layout.lines > 0) {
    // One full line plus a step for each further line: at size 20 with a step of 24, three lines
    // take 20 + 48 = 68.
    layout.height = (ascent_ - descent_) * scale + static_cast<float>(layout.lines - 1) * lineStep;
  }
  return layout;
}

}  // namespace Gl
