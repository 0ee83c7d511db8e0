/*
 * Asks fontconfig for a family and style and returns the path of the matched file, or throws when
 * the match is a different font. The steps depend on each other: load a configuration, build a
 * pattern, let fontconfig fill it in, match, then check both the match and its file. A step that
 * fails goes to NotFound, which does not return, so the code after each check can rely on it.
 */
#include "platform/gl/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace Gl {
namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Chars(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// An object can hold several values, such as a family's names in different languages, so each
// index is tried until fontconfig has no more. The strings belong to the pattern and are not freed
// here.
bool HasString(FcPattern* pattern, const char* object, std::string_view wanted) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
    if (std::string_view(reinterpret_cast<const char*>(value)) == wanted) return true;
  }
  return false;
}

int IntOr(FcPattern* pattern, const char* object, int fallback) {
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// A fallback match has another family, or the family in another cut (Oblique, Condensed, Book).
bool IsRequestedFont(FcPattern* match, const FontRequest& request) {
  if (!HasString(match, FC_FAMILY, request.family)) return false;
  if (IntOr(match, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN) return false;
  if (IntOr(match, FC_WIDTH, FC_WIDTH_NORMAL) != FC_WIDTH_NORMAL) return false;
  // A heavier cut than bold also counts as bold, and a style other than "Bold" requires a weight
  // below it.
  const bool bold = IntOr(match, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_BOLD;
  return bold == (request.style == "Bold");
}

[[noreturn]] void NotFound(const FontRequest& request, const std::string& detail) {
  throw std::runtime_error("font " + request.family + " " + request.style + " not found (" + detail +
                           "); install the Debian package " + request.package);
}

}  // namespace

FontRequest DejaVuSansBold() { return {"DejaVu Sans", "Bold", "fonts-dejavu-core"}; }

std::string LocateFont(const FontRequest& request) {
  // A config of our own, so nothing of fontconfig stays behind once we have the path.
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) NotFound(request, "fontconfig could not load its configuration");

  PatternPtr pattern(FcPatternCreate());
  if (!pattern) NotFound(request, "out of memory");
  FcPatternAddString(pattern.get(), FC_FAMILY, Chars(request.family));
  FcPatternAddString(pattern.get(), FC_STYLE, Chars(request.style));
  // FcFontMatch expects both substitutions to have run on the pattern, the configuration's before
  // the defaults.
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
  if (!match || result != FcResultMatch) NotFound(request, "no match at all");
  if (!IsRequestedFont(match.get(), request)) NotFound(request, "fontconfig offered another font");

  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    NotFound(request, "the match has no file");
  }
  // Copied because `file` points into the match, which is freed on return.
  std::string path(reinterpret_cast<const char*>(file));
  std::error_code error;
  // With an error code, a path that cannot be examined gives false instead of a filesystem
  // exception.
  if (!std::filesystem::is_regular_file(path, error)) NotFound(request, path + " is not a file");
  return path;
}

std::string LocateDejaVuSansBold() { return LocateFont(DejaVuSansBold()); }

}  // namespace Gl
