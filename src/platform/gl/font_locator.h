#pragma once

#include <string>

namespace Gl {

// What to ask fontconfig for, and the Debian package to name when it is missing.
struct FontRequest {
  std::string family;
  std::string style;  // "Regular" or "Bold"
  std::string package;
};

// The font the game's labels use.
FontRequest DejaVuSansBold();

// The path of the font file fontconfig matches for the request. The match must really be that
// family and style, not one of fontconfig's fallbacks; otherwise throws std::runtime_error with
// a message naming the font and the package that ships it.
std::string LocateFont(const FontRequest& request);

// LocateFont(DejaVuSansBold()).
std::string LocateDejaVuSansBold();

}  // namespace Gl
