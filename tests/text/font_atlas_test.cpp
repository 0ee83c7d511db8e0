/*
 * Checks an atlas baked from DejaVu Sans Bold, from the glyph boxes in its bitmap to the quads
 * that text is laid out into, and that unusable fonts and sizes are refused. The fixture bakes one
 * atlas per test suite and its tests only read it, so their order does not matter. Layout gives
 * quads and a size, Measure the size without quads, and the tests of kerning, shrinking and
 * cutting use Measure as their yardstick. The tests outside the fixture bake atlases of their own,
 * the last one to compare two fonts glyph by glyph.
 */
#include "platform/gl/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gl/font_locator.h"

namespace {

using Gl::FontAtlas;
using Gl::GlyphQuad;
using Gl::LayoutOptions;
using Gl::TextAlignment;
using Gl::TextLayout;

// The parameterised suites derive from this one, and gtest runs the suite set-up and tear-down for
// them too: each suite bakes the atlas anew and frees it at its end, so atlas_ is valid only while
// a suite runs.
class FontAtlasTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    atlas_ = std::make_unique<FontAtlas>(FontAtlas::FromFile(Gl::LocateDejaVuSansBold()));
  }
  static void TearDownTestSuite() { atlas_.reset(); }

  static const FontAtlas& Atlas() { return *atlas_; }

  // The coverage bytes inside a glyph's box that are not zero.
  static int InkOf(const Gl::Glyph& glyph) {
    int ink = 0;
    // The box is half open: atlasX1 and atlasY1 lie one past its last column and row, so an empty
    // box gives 0.
    for (int y = glyph.atlasY0; y < glyph.atlasY1; ++y) {
      for (int x = glyph.atlasX0; x < glyph.atlasX1; ++x) {
        // The bitmap is stored row by row, one byte a pixel: at a width of 1024, column 5 of row 2
        // is byte 2 * 1024 + 5 = 2053.
        if (Atlas().Bitmap()[static_cast<std::size_t>(y * Atlas().Width() + x)] != 0) ++ink;
      }
    }
    return ink;
  }

  // The characters as drawn, which can differ from the text: a replaced byte shows up here as a
  // question mark, and a tag not at all.
  static std::u32string Codepoints(const TextLayout& layout) {
    std::u32string codepoints;
    for (const GlyphQuad& quad : layout.quads) codepoints += quad.codepoint;
    return codepoints;
  }

 private:
  static std::unique_ptr<FontAtlas> atlas_;
};

std::unique_ptr<FontAtlas> FontAtlasTest::atlas_;

TEST_F(FontAtlasTest, BitmapIsTheAskedSize) {
  EXPECT_EQ(Atlas().Width(), 1024);
  EXPECT_EQ(Atlas().Height(), 1024);
  EXPECT_EQ(Atlas().Bitmap().size(), 1024u * 1024u);
  EXPECT_FLOAT_EQ(Atlas().PixelHeight(), 64.0f);
  EXPECT_GT(Atlas().Ascent(), 0.0f);
  EXPECT_LT(Atlas().Descent(), 0.0f);
  // Descent is negative, below the baseline, so subtracting it adds its depth; together the two
  // fill the pixel height the atlas was baked at.
  EXPECT_NEAR(Atlas().Ascent() - Atlas().Descent(), 64.0f, 0.5f);
  EXPECT_GE(Atlas().LineHeight(), Atlas().Ascent() - Atlas().Descent());
}

TEST_F(FontAtlasTest, LettersAndDigitsHaveInk) {
  std::string characters;
  for (char c = 'A'; c <= 'Z'; ++c) characters += c;
  for (char c = 'a'; c <= 'z'; ++c) characters += c;
  for (char c = '0'; c <= '9'; ++c) characters += c;
  for (char c : characters) {
    const Gl::Glyph* glyph = Atlas().Find(static_cast<char32_t>(c));
    ASSERT_NE(glyph, nullptr) << c;
    EXPECT_GT(glyph->atlasX1, glyph->atlasX0) << c;
    EXPECT_GT(glyph->atlasY1, glyph->atlasY0) << c;
    // A box alone proves little, as it could be blank; some twenty covered pixels show that a
    // shape was really drawn into it.
    EXPECT_GT(InkOf(*glyph), 20) << c;
    EXPECT_GT(glyph->advance, 10.0f) << c;
  }
}

TEST_F(FontAtlasTest, BakesPrintableAsciiAndLatin1) {
  // The two ranges are 0x20 to 0x7E and 0xA1 to 0xFF, both ends included. A line break and a
  // character beyond them have no glyph, so Find gives null and callers must check for it.
  for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_NE(Atlas().Find(c), nullptr) << static_cast<int>(c);
  for (char32_t c = 0xA1; c <= 0xFF; ++c) EXPECT_NE(Atlas().Find(c), nullptr) << static_cast<int>(c);
  EXPECT_EQ(Atlas().Find(U'\n'), nullptr);
  EXPECT_EQ(Atlas().Find(U'\u4E2D'), nullptr);
  // A space has a glyph because its advance moves the pen, though nothing is drawn for it.
  const Gl::Glyph* space = Atlas().Find(U' ');
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(InkOf(*space), 0);
  EXPECT_GT(space->advance, 0.0f);
}

// Glyphs lie inside the bitmap and apart, so none samples its neighbour.
TEST_F(FontAtlasTest, GlyphBoxesDoNotOverlap) {
  std::vector<const Gl::Glyph*> glyphs;
  for (char32_t c = 0x21; c <= 0xFF; ++c) {
    const Gl::Glyph* glyph = Atlas().Find(c);
    // Glyphs with an empty box, if there are any, take no room in the bitmap and cannot overlap.
    if (glyph && glyph->atlasX1 > glyph->atlasX0) glyphs.push_back(glyph);
  }
  // Guards against a check that passes because few glyphs were found: the two baked ranges without
  // the space hold 94 + 95 = 189 characters.
  ASSERT_GT(glyphs.size(), 180u);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Gl::Glyph& a = *glyphs[i];
    EXPECT_GE(a.atlasX0, 0);
    EXPECT_GE(a.atlasY0, 0);
    EXPECT_LE(a.atlasX1, Atlas().Width());
    EXPECT_LE(a.atlasY1, Atlas().Height());
    for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
      const Gl::Glyph& b = *glyphs[j];
      // Two boxes are apart when one ends at or before the start of the other on either axis. As
      // the ends are exclusive, columns 0 to 10 and 10 to 20 touch without sharing a pixel.
      const bool apart =
          a.atlasX1 <= b.atlasX0 || b.atlasX1 <= a.atlasX0 || a.atlasY1 <= b.atlasY0 || b.atlasY1 <= a.atlasY0;
      EXPECT_TRUE(apart) << static_cast<int>(a.codepoint) << " and " << static_cast<int>(b.codepoint);
    }
  }
}

TEST_F(FontAtlasTest, LevelLabelGivesOneQuadPerCharacterLeftToRight) {
  const TextLayout layout = Atlas().Layout("Level 12");
  ASSERT_EQ(layout.quads.size(), 8u);
  EXPECT_EQ(Codepoints(layout), U"Level 12");
  EXPECT_EQ(layout.lines, 1);
  for (std::size_t i = 1; i < layout.quads.size(); ++i) {
    EXPECT_GT(layout.quads[i].x0, layout.quads[i - 1].x0) << i;
  }
  // A space gets a quad of no width instead of none, which keeps the quads in step with the
  // characters.
  EXPECT_EQ(layout.quads[5].x0, layout.quads[5].x1);  // the space
  // The width comes from the advances, not from the ink, so the last digit may end somewhat short
  // of it or a touch beyond it.
  EXPECT_GT(layout.quads.back().x1, 0.8f * layout.width);
  EXPECT_LE(layout.quads.back().x1, layout.width + 1.0f);
}

TEST_F(FontAtlasTest, QuadsSampleTheirGlyphAndSitOnTheBaseline) {
  const TextLayout layout = Atlas().Layout("Ag");
  ASSERT_EQ(layout.quads.size(), 2u);
  for (const GlyphQuad& quad : layout.quads) {
    const Gl::Glyph& glyph = *Atlas().Find(quad.codepoint);
    // Texture coordinates are fractions of the 1024-pixel bitmap, so multiplying leads back to the
    // box: 0.25 is column 256.
    EXPECT_FLOAT_EQ(quad.u0 * 1024.0f, static_cast<float>(glyph.atlasX0));
    EXPECT_FLOAT_EQ(quad.v0 * 1024.0f, static_cast<float>(glyph.atlasY0));
    EXPECT_FLOAT_EQ(quad.u1 * 1024.0f, static_cast<float>(glyph.atlasX1));
    EXPECT_FLOAT_EQ(quad.v1 * 1024.0f, static_cast<float>(glyph.atlasY1));
    // At the baked size a quad is as big as its box in the bitmap.
    EXPECT_NEAR(quad.x1 - quad.x0, static_cast<float>(glyph.atlasX1 - glyph.atlasX0), 0.01f);
    EXPECT_NEAR(quad.y1 - quad.y0, static_cast<float>(glyph.atlasY1 - glyph.atlasY0), 0.01f);
  }
  // In a layout y grows downwards from the top of the first line, which puts the baseline at the
  // ascent. The tolerance leaves room for soft edges and rounding to whole pixels.
  const float baseline = Atlas().Ascent();
  EXPECT_NEAR(layout.quads[0].y1, baseline, 1.5f);  // 'A' stands on it
  EXPECT_GT(layout.quads[1].y1, baseline + 5.0f);   // 'g' hangs below it
  EXPECT_GE(layout.quads[0].y0, 0.0f);
  EXPECT_LE(layout.quads[1].y1, layout.height);
}

struct Alignment {
  TextAlignment alignment;
  float shift;  // times the line's width
};

class FontAtlasAlignment : public FontAtlasTest, public testing::WithParamInterface<Alignment> {};

// Each line moves as a whole: by nothing, half its width or all of it.
TEST_P(FontAtlasAlignment, ShiftsEachLineByItsWidth) {
  // Three lines of different widths, the widest in the middle, so shifting by the whole text's
  // width instead of the line's own would show.
  const std::string text = "ii\nLevel 12\nWW";
  const TextLayout left = Atlas().Layout(text);
  LayoutOptions options;
  options.alignment = GetParam().alignment;
  const TextLayout aligned = Atlas().Layout(text, options);
  ASSERT_EQ(aligned.quads.size(), left.quads.size());
  // 2 + 8 + 2 characters; the line breaks give no quads.
  ASSERT_EQ(left.quads.size(), 12u);
  const float widths[] = {Atlas().Measure("ii").width, Atlas().Measure("Level 12").width, Atlas().Measure("WW").width};
  // The line that each quad belongs to, by the quad's index.
  const std::size_t lineOf[] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
  for (std::size_t i = 0; i < left.quads.size(); ++i) {
    const float shift = GetParam().shift * widths[lineOf[i]];
    EXPECT_NEAR(aligned.quads[i].x0, left.quads[i].x0 + shift, 0.001f) << i;
    EXPECT_NEAR(aligned.quads[i].x1, left.quads[i].x1 + shift, 0.001f) << i;
    EXPECT_FLOAT_EQ(aligned.quads[i].y0, left.quads[i].y0) << i;
  }
  // Alignment moves the lines but leaves the size alone: the width stays that of the widest line,
  // here the second.
  EXPECT_FLOAT_EQ(aligned.width, left.width);
  EXPECT_FLOAT_EQ(aligned.width, widths[1]);
}

INSTANTIATE_TEST_SUITE_P(All, FontAtlasAlignment,
                         testing::Values(Alignment{TextAlignment::Left, 0.0f}, Alignment{TextAlignment::Center, -0.5f},
                                         Alignment{TextAlignment::Right, -1.0f}));

TEST_F(FontAtlasTest, CentredTextIsCentredOnTheOrigin) {
  LayoutOptions options;
  options.alignment = TextAlignment::Center;
  const TextLayout layout = Atlas().Layout("HOH", options);
  ASSERT_EQ(layout.quads.size(), 3u);
  // A symmetric word: the ink of the middle letter straddles x = 0, the outer letters mirror.
  const GlyphQuad& middle = layout.quads[1];
  // The sum of both edges is twice the middle, so 1.5 allows the letter to sit 0.75 off centre.
  EXPECT_NEAR(middle.x0 + middle.x1, 0.0f, 1.5f);
  // For mirrored outer letters the left edge of the first is minus the right edge of the last, and
  // the two cancel out.
  EXPECT_NEAR(layout.quads[0].x0 + layout.quads[2].x1, 0.0f, 1.5f);
}

TEST_F(FontAtlasTest, WideLettersMeasureWider) {
  const TextLayout ww = Atlas().Measure("WW");
  const TextLayout ii = Atlas().Measure("ii");
  EXPECT_GT(ww.width, 2.0f * ii.width);
  // Measure fills in the size only, and it must agree with what Layout reports for the same text.
  EXPECT_TRUE(ww.quads.empty());
  EXPECT_FLOAT_EQ(ww.width, Atlas().Layout("WW").width);
  // The height follows from the number of lines, not from how tall the letters are.
  EXPECT_FLOAT_EQ(ww.height, ii.height);
}

TEST_F(FontAtlasTest, WidthIsTheSumOfAdvancesAndKerning) {
  // A and V lean into each other and are pulled together, while a pair of ones keeps its plain
  // advances; the first makes sure that the sums below really contain kerning.
  EXPECT_LT(Atlas().Kerning(U'A', U'V'), 0.0f);
  EXPECT_EQ(Atlas().Kerning(U'1', U'1'), 0.0f);
  const float a = Atlas().Find(U'A')->advance;
  const float v = Atlas().Find(U'V')->advance;
  EXPECT_NEAR(Atlas().Measure("AV").width, a + v + Atlas().Kerning(U'A', U'V'), 0.001f);
  const TextLayout av = Atlas().Layout("AV");
  ASSERT_EQ(av.quads.size(), 2u);
  // The ink starts at the pen plus the glyph's own offset: with an advance of 50, a kerning of -4
  // and an offset of 1 it would start at 47.
  EXPECT_NEAR(av.quads[1].x0, a + Atlas().Kerning(U'A', U'V') + Atlas().Find(U'V')->xOffset0, 0.001f);
  // Kerning holds across a colour change but not across a line break.
  EXPECT_NEAR(Atlas().Measure("A<color=#FF0000>V").width, Atlas().Measure("AV").width, 0.001f);
  // On separate lines each letter has its full advance, and the wider one sets the width.
  EXPECT_NEAR(Atlas().Measure("A\nV").width, std::max(a, v), 0.001f);
}

TEST_F(FontAtlasTest, SizeScalesEverything) {
  LayoutOptions half;
  // Half of the baked 64 pixels, so every length is halved. The text has two lines so that the
  // line height is covered as well.
  half.size = 32.0f;
  const TextLayout big = Atlas().Layout("Level 12\n7");
  const TextLayout small = Atlas().Layout("Level 12\n7", half);
  ASSERT_EQ(small.quads.size(), big.quads.size());
  EXPECT_NEAR(small.width, big.width / 2, 0.001f);
  EXPECT_NEAR(small.height, big.height / 2, 0.001f);
  for (std::size_t i = 0; i < big.quads.size(); ++i) {
    EXPECT_NEAR(small.quads[i].x0, big.quads[i].x0 / 2, 0.001f);
    EXPECT_NEAR(small.quads[i].y1, big.quads[i].y1 / 2, 0.001f);
    // The texture coordinates stay as they are, because any size samples the same baked bitmap.
    EXPECT_FLOAT_EQ(small.quads[i].u0, big.quads[i].u0);
  }
}

TEST_F(FontAtlasTest, LineBreaksStartNewLinesBelow) {
  const TextLayout layout = Atlas().Layout("AA\nA");
  ASSERT_EQ(layout.quads.size(), 3u);
  EXPECT_EQ(layout.lines, 2);
  EXPECT_FLOAT_EQ(layout.quads[2].x0, layout.quads[0].x0);
  EXPECT_NEAR(layout.quads[2].y0 - layout.quads[0].y0, Atlas().LineHeight(), 0.001f);
  // The first line counts from ascent to descent, and each further line adds one line height.
  EXPECT_NEAR(layout.height, Atlas().Ascent() - Atlas().Descent() + Atlas().LineHeight(), 0.001f);
  EXPECT_FLOAT_EQ(layout.width, Atlas().Measure("AA").width);

  LayoutOptions loose;
  // Multiplies the distance from one line to the next.
  loose.lineSpacing = 1.5f;
  const TextLayout spaced = Atlas().Layout("AA\nA", loose);
  EXPECT_NEAR(spaced.quads[2].y0 - spaced.quads[0].y0, 1.5f * Atlas().LineHeight(), 0.001f);

  // Each break opens a line even when nothing follows it: one letter and two breaks make three
  // lines but a single quad.
  const TextLayout blank = Atlas().Layout("A\n\n");
  EXPECT_EQ(blank.lines, 3);
  EXPECT_EQ(blank.quads.size(), 1u);
}

TEST_F(FontAtlasTest, RunColoursReachTheQuads) {
  LayoutOptions options;
  options.color = {0.2f, 0.4f, 0.6f, 0.5f};
  const TextLayout layout = Atlas().Layout("LEVEL <color=#FF1080>  7", options);
  // The tag takes no quads: six for the word and its space, then two spaces and the digit. Left
  // unclosed, its colour holds to the end of the text.
  ASSERT_EQ(layout.quads.size(), 9u);
  EXPECT_EQ(Codepoints(layout), U"LEVEL   7");
  // Six hex digits give red, green and blue, each divided by 255, and leave the alpha to the
  // options.
  const Engine::Color pink{1.0f, 0x10 / 255.0f, 0x80 / 255.0f, 0.5f};  // the label's alpha still applies
  for (std::size_t i = 0; i < layout.quads.size(); ++i) {
    EXPECT_EQ(layout.quads[i].color, i < 6 ? options.color : pink) << i;
  }

  const TextLayout nested = Atlas().Layout("a<color=#00FF0080>b<color=#0000FF>c</color>d</color>e");
  ASSERT_EQ(nested.quads.size(), 5u);
  const Engine::Color white = Engine::Color::White();
  // Eight digits bring an alpha of their own, here 128 / 255, about 0.5, under the default white's
  // alpha of 1.
  const Engine::Color green{0.0f, 1.0f, 0.0f, 0x80 / 255.0f};
  // The inner colour does not inherit the outer one's alpha, and closing a tag returns to the
  // colour around it, so green comes back after blue.
  const Engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
  const Engine::Color expected[] = {white, green, blue, green, white};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(nested.quads[i].color, expected[i]) << i;
}

struct Decoding {
  const char* name;
  // Raw bytes, not always valid UTF-8. Some literals are split because a hex escape takes in every
  // hex digit after it: a b written directly behind \x80 would become part of the number.
  std::string text;
  std::u32string drawn;
};

class FontAtlasDecoding : public FontAtlasTest, public testing::WithParamInterface<Decoding> {};

TEST_P(FontAtlasDecoding, DrawsTheCharacters) {
  EXPECT_EQ(Codepoints(Atlas().Layout(GetParam().text)), GetParam().drawn);
}

// A well-formed character without a glyph becomes one question mark however many bytes it has, but
// malformed input becomes one for each byte: two for the overlong form, three for the surrogate. A
// tab is drawn as a space, other control characters vanish, and a tag that is not understood is
// shown as written.
INSTANTIATE_TEST_SUITE_P(Texts, FontAtlasDecoding,
                         testing::Values(Decoding{"Latin1", "Caf\xC3\xA9 \xC3\x9C", U"Caf\u00E9 \u00DC"},
                                         Decoding{"NotBaked",
                                                  "a\xE4\xB8\xAD"
                                                  "b",
                                                  U"a?b"},
                                         Decoding{"LoneContinuation",
                                                  "a\x80"
                                                  "b",
                                                  U"a?b"},
                                         Decoding{"CutSequence", "a\xC3", U"a?"},
                                         Decoding{"Overlong", "\xC0\xAF", U"??"},
                                         Decoding{"Surrogate", "\xED\xA0\x80", U"???"},
                                         Decoding{"TabIsASpace", "a\tb", U"a b"},
                                         Decoding{"ControlsDropped",
                                                  "a\r\x01\x7F"
                                                  "b",
                                                  U"ab"},
                                         Decoding{"MalformedTagShown", "<b>1", U"<b>1"}, Decoding{"Empty", "", U""}),
                         [](const testing::TestParamInfo<Decoding>& test) { return std::string(test.param.name); });

// Tags alone count as no text: there is not even a first line, so the height is 0 and not that of
// one line.
TEST_F(FontAtlasTest, EmptyTextHasNoSize) {
  const TextLayout layout = Atlas().Layout("<color=#FF0000></color>");
  EXPECT_TRUE(layout.quads.empty());
  EXPECT_EQ(layout.lines, 0);
  EXPECT_EQ(layout.width, 0.0f);
  EXPECT_EQ(layout.height, 0.0f);
}

TEST_F(FontAtlasTest, AnyBytesLayOut) {
  // The fixed seed gives the same 500 texts, of 0 to 63 bytes, in every run, so a failure can be
  // repeated.
  std::mt19937 random(99);
  for (int round = 0; round < 500; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 64);
    for (int i = 0; i < length; ++i) text += static_cast<char>(random() % 256);
    const TextLayout layout = Atlas().Layout(text);
    // No byte may lead to more than one quad, even when it is malformed and replaced.
    EXPECT_LE(layout.quads.size(), text.size());
    for (const GlyphQuad& quad : layout.quads) {
      // A quad names the character actually drawn, so looking it up must succeed; the replacement
      // has a glyph as well.
      EXPECT_NE(Atlas().Find(quad.codepoint), nullptr);
      // Ink may overhang the advance a little, never by much.
      EXPECT_GE(quad.x0, -16.0f);
      EXPECT_LE(quad.x1, layout.width + 16.0f);
      EXPECT_GE(quad.y0, -16.0f);
      EXPECT_LE(quad.y1, layout.height + 16.0f);
    }
  }
}

// Text too wide for its label is drawn smaller until its widest line fits.
TEST_F(FontAtlasTest, TextShrinksToFitItsWidthAndNoFurther) {
  LayoutOptions options;
  options.size = 40.0f;
  const float wide = Atlas().Measure("Level 12345", options).width;
  EXPECT_EQ(Atlas().SizeToFit("Level 12345", options, wide + 1.0f), 40.0f);
  // A text exactly as wide as the room fits, and its size comes back unchanged, hence the exact
  // comparison.
  EXPECT_EQ(Atlas().SizeToFit("Level 12345", options, wide), 40.0f);
  // Width grows in step with size, so half the room means half of 40.
  const float fitted = Atlas().SizeToFit("Level 12345", options, wide / 2.0f);
  EXPECT_NEAR(fitted, 20.0f, 0.01f);
  options.size = fitted;
  EXPECT_LE(Atlas().Measure("Level 12345", options).width, wide / 2.0f + 0.01f);
  // Empty text fits into no width at all and keeps the size asked for, which by now is the fitted
  // one.
  EXPECT_EQ(Atlas().SizeToFit("", options, 0.0f), fitted);
}

// DejaVu Sans has an em of 2048 units and 2384 from its ascent to its descent.
TEST_F(FontAtlasTest, TheEmIsTheFontsShareOfItsAscentToDescent) {
  // 64 * 2048 / 2384 is about 54.98: the pixel height spans ascent to descent, and the em is a
  // smaller part of it.
  EXPECT_NEAR(Atlas().EmSize(64.0f), 64.0f * 2048.0f / 2384.0f, 0.01f);
  EXPECT_NEAR(Atlas().EmSize(32.0f), Atlas().EmSize(64.0f) / 2.0f, 0.001f);
}

// A name too wide for its bar keeps its size: its start shows, as much as fits, and an ellipsis
// says there is more; the cut falls between characters, never inside one.
TEST_F(FontAtlasTest, TextTooWideIsCutShortWithAnEllipsisBetweenCharacters) {
  LayoutOptions options;
  options.size = 30.0f;
  // The bar is exactly as wide as this name at size 30, which makes the name itself the widest
  // that still fits.
  const float bar = Atlas().Measure("PixelPanda", options).width;
  struct Case {
    const char* what;
    std::string text;
    float width;
    std::string shown;  // empty: cut, checked below
  };
  // The row about the dots is a hair too narrow for "Ana M...", so the M goes; the space then left
  // at the end goes too, and "Ana..." is expected instead of "Ana ...".
  const Case cases[] = {
      {"empty", "", bar, ""},
      {"short", "Pip", bar, "Pip"},
      {"as wide as the bar", "PixelPanda", bar, "PixelPanda"},
      {"a letter too wide", "PixelPandas", bar, ""},
      {"much too wide", "BlockBuster99", bar, ""},
      {"letters of two bytes, whole", "Zoë_Müller", Atlas().Measure("Zoë_Müller", options).width, "Zoë_Müller"},
      {"cut among letters of two bytes", "Zoëëëëëëëëëëëëëë", bar, ""},
      {"letters of four bytes", "🍉🍉🍉🍉🍉🍉🍉🍉🍉🍉🍉🍉🍉🍉🍉", bar, ""},
      {"no space before the dots", "Ana Mariaaaaaaaaa", Atlas().Measure("Ana M...", options).width - 0.1f, "Ana..."},
      {"no room even for the dots", "PixelPanda", 5.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shown = Atlas().CutToFit(c.text, options, c.width);
    // Holds for every row, with the dots counted in.
    EXPECT_LE(Atlas().Measure(shown, options).width, c.width);
    // The empty text is compared exactly too, since its empty expectation is a real one and not
    // the mark for a cut.
    if (!c.shown.empty() || c.text.empty()) {
      EXPECT_EQ(shown, c.shown);
      continue;
    }
    // When the dots alone are too wide the result is empty, because showing them would run past
    // the bar.
    if (c.width < Atlas().Measure("...", options).width) {
      EXPECT_EQ(shown, "");
      continue;
    }
    ASSERT_TRUE(shown.ends_with("...")) << shown;
    // The ellipsis is three ASCII dots, so three bytes come off to leave the part of the name that
    // was kept.
    const std::string start = shown.substr(0, shown.size() - 3);
    ASSERT_FALSE(start.empty());
    EXPECT_TRUE(c.text.starts_with(start)) << shown;
    // Between characters: what follows the start begins a character.
    EXPECT_NE(static_cast<unsigned char>(c.text[start.size()]) & 0xC0, 0x80) << shown;
    // As much as fits: one character more would not.
    std::size_t next = start.size() + 1;
    while (next < c.text.size() && (static_cast<unsigned char>(c.text[next]) & 0xC0) == 0x80) ++next;
    // Next now stands behind the first character left out. If "Zo" was kept, it starts at 3, finds
    // the second byte of the ë there and moves to 4, so the text tried is "Zoë...".
    EXPECT_GT(Atlas().Measure(c.text.substr(0, next) + "...", options).width, c.width) << shown;
  }
}

TEST(FontAtlasErrors, RefusesWhatIsNoFont) {
  // Zero bytes, no bytes and a missing file end in the same kind of exception, so a caller has one
  // type to catch for a font that cannot be used.
  EXPECT_THROW(FontAtlas::FromTtf(std::vector<std::uint8_t>(100, 0)), std::runtime_error);
  EXPECT_THROW(FontAtlas::FromTtf({}), std::runtime_error);
  EXPECT_THROW(FontAtlas::FromFile("/nonexistent/huedrop-font.ttf"), std::runtime_error);
}

TEST(FontAtlasErrors, RefusesAnAtlasTooSmall) {
  Gl::AtlasOptions tiny;
  tiny.width = 64;
  tiny.height = 64;
  // Caught by hand because the message matters as well: it has to name the size that was too
  // small.
  try {
    FontAtlas::FromFile(Gl::LocateDejaVuSansBold(), tiny);
    FAIL() << "the glyphs cannot fit";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("64x64"), std::string::npos) << error.what();
  }
  // A width of 0 is a wrong argument and not a lack of room, so it is reported with another type
  // of exception.
  Gl::AtlasOptions zero;
  zero.width = 0;
  EXPECT_THROW(FontAtlas::FromFile(Gl::LocateDejaVuSansBold(), zero), std::invalid_argument);
}

}  // namespace

// The browser ships the font cut to the characters the atlas bakes: it must bake the very atlas the
// whole font does (the same bitmap, metrics and kerning), or a label would read differently there.
TEST(FontAtlasWebFont, TheCutFontBakesTheWholeFontsAtlas) {
  const FontAtlas whole = FontAtlas::FromFile(Gl::LocateDejaVuSansBold());
  const FontAtlas cut = FontAtlas::FromFile(HUEDROP_WEB_FONT);
  ASSERT_EQ(cut.Width(), whole.Width());
  ASSERT_EQ(cut.Height(), whole.Height());
  EXPECT_FLOAT_EQ(cut.Ascent(), whole.Ascent());
  EXPECT_FLOAT_EQ(cut.Descent(), whole.Descent());
  EXPECT_FLOAT_EQ(cut.LineHeight(), whole.LineHeight());
  // Compared as a single truth value, so that a failure does not print the bitmaps' bytes.
  EXPECT_TRUE(cut.Bitmap() == whole.Bitmap());
  std::vector<char32_t> baked;
  // Runs a little past 0xFF, so a character baked from just one of the fonts beyond the end of
  // Latin-1 would show.
  for (char32_t c = 0; c < 0x110; ++c) {
    const Gl::Glyph* expected = whole.Find(c);
    const Gl::Glyph* glyph = cut.Find(c);
    // Both must have the glyph or both lack it. The test stops at a difference, because the lines
    // below read both pointers.
    ASSERT_EQ(glyph != nullptr, expected != nullptr) << static_cast<int>(c);
    if (expected == nullptr) continue;
    baked.push_back(c);
    EXPECT_EQ(std::tie(glyph->atlasX0, glyph->atlasY0, glyph->atlasX1, glyph->atlasY1),
              std::tie(expected->atlasX0, expected->atlasY0, expected->atlasX1, expected->atlasY1))
        << static_cast<int>(c);
    EXPECT_FLOAT_EQ(glyph->advance, expected->advance) << static_cast<int>(c);
    EXPECT_FLOAT_EQ(glyph->xOffset0, expected->xOffset0) << static_cast<int>(c);
    EXPECT_FLOAT_EQ(glyph->yOffset0, expected->yOffset0) << static_cast<int>(c);
  }
  // Counts the pairs that are kerned at all: if both fonts had lost their kerning, the comparison
  // would pass with nothing but zeros.
  int kernedPairs = 0;
  // Goes through the pairs in both orders, since kerning depends on which character comes first.
  for (const char32_t left : baked) {
    for (const char32_t right : baked) {
      const float expected = whole.Kerning(left, right);
      kernedPairs += expected != 0.0f ? 1 : 0;
      ASSERT_FLOAT_EQ(cut.Kerning(left, right), expected) << static_cast<int>(left) << " " << static_cast<int>(right);
    }
  }
  EXPECT_GT(kernedPairs, 100);
}
