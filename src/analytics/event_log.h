#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

struct sqlite3;
struct sqlite3_stmt;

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

// The "analytics_events" table of the game's SQLite file, on a connection that stays open for the
// log's lifetime. Each event is one committed insert with bound parameters; a failed write is
// logged as a warning and the game goes on.
class SqliteEventLog final : public EventLog {
 public:
  // Creates the table when missing; throws Engine::StoreError when the database cannot hold it.
  explicit SqliteEventLog(sqlite3* db);
  ~SqliteEventLog() override;
  SqliteEventLog(const SqliteEventLog&) = delete;
  SqliteEventLog& operator=(const SqliteEventLog&) = delete;

  void Append(const std::string& sdk, const std::string& name, const Engine::Json& parameters) override;
  std::vector<RecordedEvent> Events() const override;

 private:
  sqlite3* db_;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

// The current time as the log stamps it.
std::string CurrentUtcTime();

}  // namespace Analytics
