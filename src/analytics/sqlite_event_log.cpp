/*
 * Keeps analytics events as rows of one SQLite table and reads them back in the order they were
 * added. The constructor makes sure of the table first, because neither the insert nor the select
 * compiles without it. Later calls bind, step and reset those two compiled statements, and the
 * destructor frees them. The connection is borrowed: it is not closed here and must outlive the
 * log.
 */
#include "analytics/sqlite_event_log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/log.h"
#include "engine/sqlite_store.h"

namespace Analytics {
namespace {

// SQLITE_TRANSIENT makes SQLite copy the text during the call. Temporaries such as the result of
// parameters.dump() are gone before sqlite3_step runs.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// SQLite returns a null pointer for an SQL NULL, which becomes an empty string here.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

SqliteEventLog::SqliteEventLog(sqlite3* db) : db_(db) {
  const char* setup =
      "CREATE TABLE IF NOT EXISTS analytics_events ("
      "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
      "  time TEXT NOT NULL,"
      "  sdk TEXT NOT NULL,"
      "  event TEXT NOT NULL,"
      "  parameters TEXT NOT NULL);";
  // The message is built before the cleanup, while sqlite3_errmsg still describes the failed call.
  // The statements are finalized here because a constructor that throws never reaches its
  // destructor; finalizing one that is still null does nothing.
  auto fail = [&](const char* what) {
    const std::string message = fmt::format("Cannot keep analytics events: {}: {}", what, sqlite3_errmsg(db_));
    sqlite3_finalize(insert_);
    sqlite3_finalize(select_);
    throw Engine::StoreError(message);
  };
  if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) fail("setup");
  if (sqlite3_prepare_v3(db_, "INSERT INTO analytics_events(time, sdk, event, parameters) VALUES(?1, ?2, ?3, ?4)", -1,
                         SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK) {
    fail("insert");
  }
  if (sqlite3_prepare_v3(db_, "SELECT time, sdk, event, parameters FROM analytics_events ORDER BY id", -1,
                         SQLITE_PREPARE_PERSISTENT, &select_, nullptr) != SQLITE_OK) {
    fail("select");
  }
}

SqliteEventLog::~SqliteEventLog() {
  sqlite3_finalize(insert_);
  sqlite3_finalize(select_);
}

void SqliteEventLog::Append(const std::string& sdk, const std::string& name, const Engine::Json& parameters) {
  BindText(insert_, 1, CurrentUtcTime());
  BindText(insert_, 2, sdk);
  BindText(insert_, 3, name);
  BindText(insert_, 4, parameters.dump());
  const int result = sqlite3_step(insert_);
  // The reset readies the statement for the next Append, after a failure too. Bindings survive a
  // reset, so they are cleared separately.
  sqlite3_reset(insert_);
  sqlite3_clear_bindings(insert_);
  if (result != SQLITE_DONE) {
    Engine::Log::Warning(fmt::format("An analytics event ({} {}) was not kept: {}", sdk, name, sqlite3_errmsg(db_)));
  }
}

std::vector<RecordedEvent> SqliteEventLog::Events() const {
  std::vector<RecordedEvent> events;
  // Any result but a row ends the loop, so a read error returns the events gathered up to then.
  while (sqlite3_step(select_) == SQLITE_ROW) {
    RecordedEvent event{ColumnText(select_, 0), ColumnText(select_, 1), ColumnText(select_, 2)};
    // A row whose parameters are not JSON (edited by hand, say) keeps its name and loses them.
    event.parameters = Engine::Json::parse(ColumnText(select_, 3), nullptr, false);
    if (event.parameters.is_discarded()) event.parameters = Engine::Json::object();
    events.push_back(std::move(event));
  }
  // Without the reset the select would stay open on the table after an early end.
  sqlite3_reset(select_);
  return events;
}

}  // namespace Analytics
