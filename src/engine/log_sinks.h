/*
 * Joins captures to the logger: a sink that stores lines, and functions that add a sink to the
 * current logger or take it out.
 */
#pragma once

#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <vector>

#include "engine/log_capture.h"

namespace Engine {

// The sink behind LogCapture (engine-internal).
class CaptureSink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  // In the order written.
  std::vector<LogLine> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override {}
};

void AttachLogSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
void DetachLogSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

}  // namespace Engine
