/*
 * Checks font lookup on the real file system of the machine that runs the tests, so they pass only
 * where the DejaVu fonts are installed. A request carries family, style and package; a successful
 * lookup yields a file path, and a refused one throws an error whose text tells which font and
 * package are missing.
 */
#include "platform/gl/font_locator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

TEST(FontLocator, FindsDejaVuSansBold) {
  const std::filesystem::path path = Gl::LocateDejaVuSansBold();
  EXPECT_EQ(path.filename(), "DejaVuSans-Bold.ttf");
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  // The size floor tells a real font from an empty or cut-off file of the right name.
  EXPECT_GT(std::filesystem::file_size(path), 100000u);
}

TEST(FontLocator, NamesTheDebianPackage) {
  const Gl::FontRequest request = Gl::DejaVuSansBold();
  EXPECT_EQ(request.family, "DejaVu Sans");
  EXPECT_EQ(request.style, "Bold");
  EXPECT_EQ(request.package, "fonts-dejavu-core");
}

struct Request {
  const char* family;
  const char* style;
  const char* file;
};

class FontLocatorTable : public testing::TestWithParam<Request> {};

// The style must be the one asked for: Regular and Bold of one family are different files.
TEST_P(FontLocatorTable, MatchesTheFamilyAndStyle) {
  const Request& r = GetParam();
  // Only the file name is compared, so the directory may differ between machines.
  EXPECT_EQ(std::filesystem::path(Gl::LocateFont({r.family, r.style, "fonts-dejavu-core"})).filename(), r.file);
}

INSTANTIATE_TEST_SUITE_P(DejaVu, FontLocatorTable,
                         testing::Values(Request{"DejaVu Sans", "Bold", "DejaVuSans-Bold.ttf"},
                                         Request{"DejaVu Sans", "Regular", "DejaVuSans.ttf"},
                                         Request{"DejaVu Sans Mono", "Bold", "DejaVuSansMono-Bold.ttf"}));

// fontconfig always offers something; a fallback of another family is refused.
TEST(FontLocator, RefusesAFallbackAndNamesFontAndPackage) {
  try {
    Gl::LocateFont({"Huedrop Missing Face", "Bold", "fonts-huedrop-missing"});
    // FAIL records the failure and returns from the test, so a lookup that doesn't throw can't
    // pass unnoticed.
    FAIL() << "a fallback font was accepted";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Huedrop Missing Face Bold"), std::string::npos) << message;
    EXPECT_NE(message.find("fonts-huedrop-missing"), std::string::npos) << message;
  }
}

}  // namespace
