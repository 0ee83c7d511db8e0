#include "app/touch_script.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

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
    std::size_t used = 0;
    double time = 0.0;
    try {
      time = std::stod(first, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != first.size() || !std::isfinite(time) || time < 0.0) fail("a time in seconds (0 or more) first");
    if (!touches.empty() && time < touches.back().time) fail("times that do not go back");
    std::string action;
    if (!(words >> action) || (action != "down" && action != "up")) fail("\"down\" or \"up\" after the time");
    ScriptedTouch touch{time, action == "down", std::nullopt};
    std::string extra;
    if (words >> extra && extra[0] != '#') {
      const auto number = [](const std::string& word) -> std::optional<float> {
        std::size_t end = 0;
        try {
          const float value = std::stof(word, &end);
          if (end == word.size() && std::isfinite(value) && value >= 0.0f) return value;
        } catch (const std::exception&) {
        }
        return std::nullopt;
      };
      std::string second;
      const std::optional<float> x = number(extra);
      const std::optional<float> y = words >> second ? number(second) : std::nullopt;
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
