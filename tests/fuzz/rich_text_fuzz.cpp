// The rich-text label parser on any bytes: the runs are never empty, two in a row never share a
// colour, their text is the label's with only tags taken out (in order), and a text with no tag
// in it is one plain run.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/gl/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const std::vector<Gl::TextRun> runs = Gl::ParseRichText(text);

  std::string shown;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    FUZZ_CHECK(!runs[i].text.empty());
    if (i > 0) FUZZ_CHECK(runs[i].color != runs[i - 1].color);
    shown += runs[i].text;
  }
  FUZZ_CHECK(shown == Gl::StripRichText(text));
  FUZZ_CHECK(runs == Gl::ParseRichText(text));

  // What is shown is the label's bytes in their order, less some: only tags are taken out.
  std::size_t at = 0;
  for (const char c : shown) {
    while (at < text.size() && text[at] != c) ++at;
    FUZZ_CHECK(at < text.size());
    ++at;
  }
  if (text.find('<') == std::string_view::npos) {
    FUZZ_CHECK(runs.size() == (text.empty() ? 0u : 1u));
    if (!runs.empty()) FUZZ_CHECK(runs[0].text == text && !runs[0].color);
  }
  return 0;
}
