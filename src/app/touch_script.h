#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// One scripted finger event: at a time of game time, the finger goes down or up.
struct ScriptedTouch {
  double time = 0.0;
  bool down = false;
};

class TouchScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a touch script: one event per line, "<seconds> down" or "<seconds> up", times that never
// go back; blank lines and lines starting with # are skipped. A bad line throws with the name,
// the line number and what was expected.
std::vector<ScriptedTouch> ParseTouchScript(const std::string& text, const std::string& name);
std::vector<ScriptedTouch> ReadTouchScript(const std::filesystem::path& file);
