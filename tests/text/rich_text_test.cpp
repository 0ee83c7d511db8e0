/*
 * Pins down how text with colour tags is split into runs, each a piece of text with an optional
 * colour. A table gives exact runs for well-formed, nested and malformed input, and a randomized
 * test checks rules that hold for arbitrary bytes. Malformed or unknown tags stay in the text as
 * plain characters, while recognized ones vanish and only change the colour of what follows.
 */
#include "platform/gl/rich_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Engine::Color32;
using Gl::ParseRichText;
using Gl::TextRun;

// A tag with six digits gives an alpha of 0xFF, which is why these constants are opaque.
constexpr Color32 kPink{0xFF, 0x10, 0x80, 0xFF};
constexpr Color32 kGreen{0x00, 0xFF, 0x00, 0xFF};
constexpr Color32 kBlue{0x00, 0x00, 0xFF, 0xFF};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// characters googletest accepts there.
struct Case {
  const char* name;
  std::string text;
  std::vector<TextRun> runs;
};

class RichTextTable : public testing::TestWithParam<Case> {};

TEST_P(RichTextTable, GivesTheRuns) {
  const Case& c = GetParam();
  EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
}

// A close tag returns to the colour outside it, not to no colour: in Nested, d is green again
// after the blue c. Neighbouring runs of equal colour are joined, so a stray close gives the
// single run "ab".
const Case kCases[] = {
    {"Empty", "", {}},
    {"Plain", "Level 12", {{"Level 12", std::nullopt}}},
    {"OneTag", "a<color=#FF1080>b</color>c", {{"a", std::nullopt}, {"b", kPink}, {"c", std::nullopt}}},
    {"UnclosedTagColoursTheRest", "LEVEL <color=#FF1080>  7", {{"LEVEL ", std::nullopt}, {"  7", kPink}}},
    {"LowerCaseHex", "<color=#ff1080>x", {{"x", kPink}}},
    {"MixedCaseHex", "<color=#fF10a0>x", {{"x", Color32{0xFF, 0x10, 0xA0, 0xFF}}}},
    {"TagNameAnyCase", "<COLOR=#FF1080>x</Color>y", {{"x", kPink}, {"y", std::nullopt}}},
    {"EightDigitsCarryAlpha", "<color=#00FF0080>x", {{"x", Color32{0x00, 0xFF, 0x00, 0x80}}}},
    {"Nested",
     "a<color=#00FF00>b<color=#0000FF>c</color>d</color>e",
     {{"a", std::nullopt}, {"b", kGreen}, {"c", kBlue}, {"d", kGreen}, {"e", std::nullopt}}},
    {"SameColourNestedMerges", "<color=#00FF00>a<color=#00ff00>b</color>c</color>", {{"abc", kGreen}}},
    {"TagsOnly", "<color=#00FF00></color>", {}},
    {"StrayCloseIsDropped", "a</color>b", {{"ab", std::nullopt}}},
    {"ExtraCloseAfterNesting", "<color=#00FF00>a</color></color>b", {{"a", kGreen}, {"b", std::nullopt}}},
    {"LineBreaksKept", "a\n<color=#00FF00>b\nc</color>", {{"a\n", std::nullopt}, {"b\nc", kGreen}}},
    {"FiveDigits", "<color=#12345>x", {{"<color=#12345>x", std::nullopt}}},
    {"SevenDigits", "<color=#1234567>x", {{"<color=#1234567>x", std::nullopt}}},
    {"NineDigits", "<color=#123456789>x", {{"<color=#123456789>x", std::nullopt}}},
    {"NotHex", "<color=#GG0000>x", {{"<color=#GG0000>x", std::nullopt}}},
    {"NoHash", "<color=FF1080>x", {{"<color=FF1080>x", std::nullopt}}},
    {"NamedColour", "<color=red>x", {{"<color=red>x", std::nullopt}}},
    {"NoClosingBracket", "<color=#FF1080 x", {{"<color=#FF1080 x", std::nullopt}}},
    {"CutShort", "<color=#FF10", {{"<color=#FF10", std::nullopt}}},
    {"LoneBracket", "<", {{"<", std::nullopt}}},
    {"UnknownTag", "<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
    {"MalformedInsideColour", "<color=#00FF00>a<color=#12>b", {{"a<color=#12>b", kGreen}}},
    {"BracketBeforeTag", "<<color=#00FF00>x", {{"<", std::nullopt}, {"x", kGreen}}},
    {"Utf8Kept", "\xC3\xA9<color=#00FF00>\xC3\xBC", {{"\xC3\xA9", std::nullopt}, {"\xC3\xBC", kGreen}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichTextTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

TEST(RichText, StripKeepsOnlyTheShownText) {
  // Three spaces remain: one from before the tag and two from after it.
  EXPECT_EQ(Gl::StripRichText("LEVEL <color=#FF1080>  7"), "LEVEL   7");
  EXPECT_EQ(Gl::StripRichText("<b>x</b>"), "<b>x</b>");
}

// Any bytes parse, the same way each time, and the runs only ever hold the text's own bytes, in
// order.
TEST(RichText, RandomTextsAreSafeAndDeterministic) {
  const std::vector<std::string> pieces = {
      "<color=#FF1080>", "<color=#00ff0080>", "</color>", "<color=#", "</colo", "<", ">", "#", "a", "7", "\n", " "};
  // The fixed seed makes the same texts come up in each run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) {
      // About one piece in six is a raw byte, which brings in zero bytes and broken UTF-8.
      if (random() % 6 == 0) {
        text += static_cast<char>(random() % 256);
      } else {
        text += pieces[random() % pieces.size()];
      }
    }
    const std::vector<TextRun> runs = ParseRichText(text);
    EXPECT_EQ(ParseRichText(text), runs);
    // The search position carries over from run to run, so the runs together must form a
    // subsequence of the text.
    std::size_t from = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_FALSE(runs[i].text.empty());
      if (i > 0) {
        EXPECT_NE(runs[i].color, runs[i - 1].color);
      }
      for (char c : runs[i].text) {
        from = text.find(c, from);
        // This must stop the test, because adding one to npos would wrap to 0 and restart the
        // search at the beginning.
        ASSERT_NE(from, std::string::npos) << text;
        ++from;
      }
    }
  }
}

}  // namespace
