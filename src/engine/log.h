#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogOptions {
  bool toConsole = true;
  LogLevel consoleLevel = LogLevel::Info;
  std::optional<std::filesystem::path> file;  // appended to; rotated when it grows large
};

// The engine log: the console and a file in the data directory. Every line the game writes,
// every uncaught error of a callback or routine, ends up here.
class Log {
 public:
  static void Configure(const LogOptions& options);
  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
  // Error lines written since the log was configured.
  static int ErrorCount();
  static void Flush();
};

}  // namespace Engine
