#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A point on the screen in pixels from its top-left corner.
struct ScreenPoint {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(ScreenPoint, ScreenPoint) = default;
};

// One scripted finger event: at a time since the start (unscaled by pauses), the finger goes down
// or up, at a point of
// the screen or, without one, in the middle of its lower half (clear of the HUD's controls).
struct ScriptedTouch {
  double time = 0.0;
  bool down = false;
  std::optional<ScreenPoint> at;
};

class TouchScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a touch script: one event per line, "<seconds> down" or "<seconds> up", optionally
// followed by the point "<x> <y>" in screen pixels, times that never go back; blank lines and
// lines starting with # are skipped. A bad line throws with the name,
// the line number and what was expected.
std::vector<ScriptedTouch> ParseTouchScript(const std::string& text, const std::string& name);
// Reads the script from a regular file of at most kTouchScriptMaxBytes (a script of a day's
// taps is a few megabytes); anything else, /dev/zero or a named pipe, throws without waiting.
inline constexpr std::size_t kTouchScriptMaxBytes = std::size_t{16} << 20;
std::vector<ScriptedTouch> ReadTouchScript(const std::filesystem::path& file);
