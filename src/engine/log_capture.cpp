/*
 * Collects log lines in memory by keeping a sink attached to the engine log for the life of a
 * LogCapture. The queries read that sink's list, which grows until Clear.
 */
#include "engine/log_capture.h"

#include <algorithm>

#include "engine/log_sinks.h"

namespace Engine {

// Folds spdlog's levels into four: trace becomes Debug and critical becomes Error. The payload is
// the message without its time and level prefix, copied because the view does not outlive the
// call.
void CaptureSink::sink_it_(const spdlog::details::log_msg& msg) {
  LogLevel level = LogLevel::Info;
  if (msg.level <= spdlog::level::debug) level = LogLevel::Debug;
  if (msg.level == spdlog::level::warn) level = LogLevel::Warning;
  if (msg.level >= spdlog::level::err) level = LogLevel::Error;
  lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
}

struct LogCapture::Sink : CaptureSink {};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { AttachLogSink(sink_); }
// The logger shares ownership of the sink, which would otherwise go on collecting.
LogCapture::~LogCapture() { DetachLogSink(sink_); }

std::vector<LogLine> LogCapture::Lines() const { return sink_->lines; }

std::vector<std::string> LogCapture::Messages() const {
  std::vector<std::string> messages;
  for (const auto& line : sink_->lines) messages.push_back(line.message);
  return messages;
}

// Matches a whole message, not a part of one.
bool LogCapture::Contains(std::string_view message) const {
  return std::any_of(sink_->lines.begin(), sink_->lines.end(),
                     [&](const LogLine& line) { return line.message == message; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                        [&](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear() { sink_->lines.clear(); }

}  // namespace Engine
