/*
 * Routes every log line through one shared spdlog logger, whose sinks count errors, print to the
 * console, write a rotating file and feed open captures. The logger is built with default options
 * on first use, and Configure swaps in a new one while carrying the captures over. The error count
 * lives outside the logger and is reset by that swap.
 */
#include "engine/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <system_error>

#include "engine/log_capture.h"
#include "engine/log_sinks.h"

namespace Engine {
namespace {

// 2 MiB for each file before it rotates.
constexpr std::size_t kLogFileBytes = 2 * 1024 * 1024;
// Counts the rotated files beside the current one, so at most three files, about 6 MiB, stay on
// disk.
constexpr std::size_t kLogFilesKept = 2;

// Created on first use, so lines logged while other statics are being constructed can be counted
// too.
std::atomic<int>& ErrorCounter() {
  static std::atomic<int> counter{0};
  return counter;
}

class ErrorCountingSink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 protected:
  // Critical lines count as well as errors. The console's level has no effect here, as each sink
  // filters for itself.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level >= spdlog::level::err) ErrorCounter()++;
  }
  void flush_() override {}
};

// What the log file is when it is not a regular file, for the message that says why it is not used.
const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "of another kind";
}

// Throws spdlog's own exception type so that MakeLogger handles it like any failure to open the
// file.
void RequireRegularFile(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) {
    throw spdlog::spdlog_ex(fmt::format("it is {}, not a regular file", KindOfFile(status.st_mode)));
  }
}

// The log goes to a regular file only: opening a named pipe for writing would wait for a reader
// before the first frame, and a device is no log. The name is checked before spdlog opens it,
// which it cannot do without waiting, and what it opened is checked again.
spdlog::file_event_handlers RegularFileOnly() {
  spdlog::file_event_handlers handlers;
  handlers.before_open = [](const spdlog::filename_t& name) {
    struct stat status {};
    // A failed stat passes, since the file usually does not exist yet and spdlog will create it.
    if (::stat(name.c_str(), &status) == 0) RequireRegularFile(status);
  };
  handlers.after_open = [](const spdlog::filename_t&, std::FILE* file) {
    struct stat status {};
    // Asks about the opened descriptor rather than the name, which may have come to mean another
    // file since the first check.
    if (::fstat(::fileno(file), &status) == 0) RequireRegularFile(status);
  };
  return handlers;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

// Builds a logger from the options plus the sinks in `kept`. A file that cannot be opened does not
// stop it: the logger works without that sink and says so in a warning.
std::shared_ptr<spdlog::logger> MakeLogger(const LogOptions& options, const std::vector<spdlog::sink_ptr>& kept = {}) {
  std::vector<spdlog::sink_ptr> sinks;
  sinks.push_back(std::make_shared<ErrorCountingSink>());
  if (options.toConsole) {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    console->set_level(ToSpdlog(options.consoleLevel));
    sinks.push_back(console);
  }
  std::string fileProblem;
  if (options.file) {
    try {
      // The `false` means no rotation on opening, so a new run appends to the existing file.
      sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_st>(options.file->string(), kLogFileBytes,
                                                                             kLogFilesKept, false, RegularFileOnly()));
    } catch (const spdlog::spdlog_ex& e) {
      // Held back until the logger exists, so the warning reaches the console and the kept
      // captures.
      fileProblem = e.what();
    }
  }
  sinks.insert(sinks.end(), kept.begin(), kept.end());
  auto logger = std::make_shared<spdlog::logger>("huedrop", sinks.begin(), sinks.end());
  // The logger lets debug lines through to its sinks; the console then drops what is below its own
  // level, while the file receives them all.
  logger->set_level(spdlog::level::debug);
  logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  // Warnings and errors are flushed at once; lower levels may stay buffered until the next flush.
  logger->flush_on(spdlog::level::warn);
  if (!fileProblem.empty()) {
    logger->warn("The log file {} cannot be written: {}; this run keeps no log file", options.file->string(),
                 fileProblem);
  }
  return logger;
}

// Returns a reference to the pointer itself, so that Configure can replace the logger for all
// later calls.
std::shared_ptr<spdlog::logger>& TheLogger() {
  static std::shared_ptr<spdlog::logger> logger = MakeLogger(LogOptions{});
  return logger;
}

}  // namespace

void Log::Configure(const LogOptions& options) {
  // Captures that are open keep receiving lines from the new logger, its very first ones included.
  std::vector<spdlog::sink_ptr> captures;
  for (const auto& sink : TheLogger()->sinks()) {
    // Only capture sinks are carried over; the counting, console and file sinks are made anew from
    // the options.
    if (std::dynamic_pointer_cast<CaptureSink>(sink)) captures.push_back(sink);
  }
  auto replacement = MakeLogger(options, captures);
  TheLogger()->flush();
  TheLogger() = std::move(replacement);
  ErrorCounter() = 0;
}

void Log::Write(LogLevel level, std::string_view message) {
  // The text is passed as a plain message, not a format string, so braces in it are written as
  // they stand.
  TheLogger()->log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
int Log::ErrorCount() { return ErrorCounter().load(); }
void Log::Flush() { TheLogger()->flush(); }

void AttachLogSink(const std::shared_ptr<spdlog::sinks::sink>& sink) { TheLogger()->sinks().push_back(sink); }

// Works on the current logger, and does nothing if the sink is not in its list.
void DetachLogSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  auto& sinks = TheLogger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

}  // namespace Engine
