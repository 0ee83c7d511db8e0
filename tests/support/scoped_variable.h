#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// A variable of the environment set (or, given nothing, unset) for as long as this lives, so that
// the code under test and the programs a test starts meanwhile see it; then put back as it was.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedVariable() { Set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// LeakSanitizer's leak check turned off on top of the sanitizer options already given, for the
// runs that open a GL window: Mesa's drivers and D-Bus keep memory until the process ends, which
// would be reported as leaks of the game (the headless runs check for leaks).
class ScopedNoLeakCheck {
 public:
  ScopedNoLeakCheck() : options_("ASAN_OPTIONS", Given() + ":detect_leaks=0") {}

 private:
  static std::string Given() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return options ? options : "";
  }
  ScopedVariable options_;
};
