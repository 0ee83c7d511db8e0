#include "app/touch_script.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
  const auto cannotRead = [&] {
    return TouchScriptError(fmt::format("{}: cannot be read: {}", file.string(), std::strerror(errno)));
  };
  // Opened without waiting, so that a named pipe with no writer is refused instead of waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw cannotRead();
  const struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) throw cannotRead();
  if (!S_ISREG(status.st_mode)) throw TouchScriptError(fmt::format("{}: not a regular file", file.string()));
  const auto tooLarge = [&] {
    return TouchScriptError(fmt::format("{}: larger than {} MiB", file.string(), kTouchScriptMaxBytes >> 20));
  };
  if (static_cast<std::uintmax_t>(status.st_size) > kTouchScriptMaxBytes) throw tooLarge();
  // The limit holds for a file that grows while it is read, too.
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  while (text.size() <= kTouchScriptMaxBytes) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw cannotRead();
    text.append(buffer, static_cast<std::size_t>(got));
  }
  if (text.size() > kTouchScriptMaxBytes) throw tooLarge();
  return ParseTouchScript(text, file.string());
}
