#include "app/touch_script.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The whole word as a number of 0 or more, or nothing: not a number, something after it, below
// 0, infinite, or too large for the type. A value below the type's normal range is still a number
// of 0 or more: it reads as the nearest value the type holds, as any other rounds (std::stod and
// std::stof throw on it instead).
std::optional<double> ReadTime(const std::string& word) {
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  if (end != word.c_str() + word.size() || !std::isfinite(value) || value < 0.0) return std::nullopt;
  return value;
}

std::optional<float> ReadPixels(const std::string& word) {
  char* end = nullptr;
  const float value = std::strtof(word.c_str(), &end);
  if (end != word.c_str() + word.size() || !std::isfinite(value) || value < 0.0f) return std::nullopt;
  return value;
}

}  // namespace

std::vector<ScriptedTouch> ParseTouchScript(const std::string& text, const std::string& name) {
  std::vector<ScriptedTouch> touches;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& expected) {
    throw TouchScriptError(fmt::format("{}:{}: expected {}", name, number, expected));
  };
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#') continue;
    const std::optional<double> read = ReadTime(first);
    if (!read) fail("a time in seconds (0 or more) first");
    const double time = *read;
    if (!touches.empty() && time < touches.back().time) fail("times that do not go back");
    std::string action;
    if (!(words >> action) || (action != "down" && action != "up")) fail("\"down\" or \"up\" after the time");
    ScriptedTouch touch{time, action == "down", std::nullopt};
    std::string extra;
    if (words >> extra && extra[0] != '#') {
      std::string second;
      const std::optional<float> x = ReadPixels(extra);
      const std::optional<float> y = words >> second ? ReadPixels(second) : std::nullopt;
      if (!x || !y) fail("a point \"<x> <y>\" in pixels (0 or more), or nothing, after \"" + action + "\"");
      touch.at = ScreenPoint{*x, *y};
      if (words >> extra && extra[0] != '#') fail("nothing after the point");
    }
    touches.push_back(touch);
  }
  return touches;
}

std::vector<ScriptedTouch> ReadTouchScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TouchScriptError(fmt::format("{}: cannot be read", file.string()));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseTouchScript(text, file.string());
}
