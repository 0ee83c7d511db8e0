#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace Engine {

struct LogLine {
  LogLevel level;
  std::string message;
};

// Keeps every line written to the engine log while it exists (for tests and reports).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Messages() const;
  bool Contains(std::string_view message) const;
  int Count(LogLevel level) const;
  void Clear();

  struct Sink;

 private:
  std::shared_ptr<Sink> sink_;
};

}  // namespace Engine
