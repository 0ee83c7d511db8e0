// The address the desktop opens a shipped file at.

#include "app/file_url.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Slashes stay as separators, while "#" and "?" must be encoded or they would start a fragment or
// a query. A literal "%" becomes "%25", so "100%" is not read as the start of an escape. Encoding
// goes byte by byte: "ë" is two bytes in UTF-8 and gives "%C3%AB".
TEST(FileUrl, EncodesEveryByteAUrlCannotHoldAsItIs) {
  struct Case {
    const char* path;
    const char* url;
  };
  const Case cases[] = {
      {"/usr/share/huedrop/privacy.html", "file:///usr/share/huedrop/privacy.html"},
      {"/home/ann/My Games/share/huedrop/privacy.html", "file:///home/ann/My%20Games/share/huedrop/privacy.html"},
      {"/opt/#1 100%/privacy.html", "file:///opt/%231%20100%25/privacy.html"},
      {"/home/zoë/privacy.html", "file:///home/zo%C3%AB/privacy.html"},
      {"/tmp/a?b/privacy.html", "file:///tmp/a%3Fb/privacy.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileUrl(c.path), c.url);
  }
}

TEST(FileUrl, ARelativePathHasNoAddress) { EXPECT_THROW(FileUrl("data/privacy.html"), std::invalid_argument); }

}  // namespace
