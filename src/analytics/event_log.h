#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

namespace Analytics {

// One call made to an outside SDK, as kept on this machine.
struct RecordedEvent {
  std::string time;  // UTC, ISO 8601 with milliseconds
  std::string sdk;   // "publisher" or "facebook"
  std::string name;
  Engine::Json parameters = Engine::Json::object();
};

// Where the local SDKs keep every call, so that players can look at their own data.
class EventLog {
 public:
  virtual ~EventLog() = default;
  // Adds the event, stamped with the current time.
  virtual void Append(const std::string& sdk, const std::string& name, const Engine::Json& parameters) = 0;
  // Every event, oldest first.
  virtual std::vector<RecordedEvent> Events() const = 0;
};

// The events in memory only: for tests, and when the game's file cannot be used.
class MemoryEventLog final : public EventLog {
 public:
  void Append(const std::string& sdk, const std::string& name, const Engine::Json& parameters) override;
  std::vector<RecordedEvent> Events() const override { return events_; }

 private:
  std::vector<RecordedEvent> events_;
};

// The current time as the log stamps it.
std::string CurrentUtcTime();

}  // namespace Analytics
