#pragma once

#include <string>
#include <vector>

#include "analytics/event_log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Analytics {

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

}  // namespace Analytics
