#include "engine/sqlite_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <limits>

#include "engine/log.h"

namespace Engine {
namespace {

class StatementReset {
 public:
  explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementReset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  sqlite3_stmt* statement_;
};

void BindKey(sqlite3_stmt* statement, const std::string& key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file) {
  const int opened = sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](const std::string& what) {
    std::string message = fmt::format("Cannot use {} as the game's store: {}: {}", file.string(), what,
                                      db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError(message);
  };
  if (opened != SQLITE_OK) fail("open");
  sqlite3_busy_timeout(db_, 5000);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS key_values ("
      "  key TEXT PRIMARY KEY NOT NULL,"
      "  int_value INTEGER,"
      "  text_value TEXT);";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) fail("setup");
  try {
    select_ = Prepare("SELECT int_value, text_value FROM key_values WHERE key = ?1");
    setInt_ = Prepare(
        "INSERT INTO key_values(key, int_value, text_value) VALUES(?1, ?2, NULL) "
        "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL");
    setText_ = Prepare(
        "INSERT INTO key_values(key, int_value, text_value) VALUES(?1, NULL, ?2) "
        "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value");
    delete_ = Prepare("DELETE FROM key_values WHERE key = ?1");
  } catch (const StoreError& e) {
    fail(e.what());
  }
}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* statement : {select_, setInt_, setText_, delete_}) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    throw StoreError(sqlite3_errmsg(db_));
  }
  return statement;
}

void SqliteStore::RunWrite(sqlite3_stmt* statement, const std::string& key) {
  const int result = sqlite3_step(statement);
  if (result != SQLITE_DONE) {
    writeFailed_ = true;
    Log::Error(fmt::format("The store could not save \"{}\": {}", key, sqlite3_errmsg(db_)));
  }
}

bool SqliteStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void SqliteStore::WriteTogether(const std::function<void()>& writes) {
  if (!Exec("BEGIN IMMEDIATE")) {
    Log::Error(fmt::format("The store could not save: {}", sqlite3_errmsg(db_)));
    return;
  }
  writeFailed_ = false;
  try {
    writes();
  } catch (...) {
    Exec("ROLLBACK");
    throw;
  }
  // A failed write has been named in the log; SQLite may have ended the transaction already.
  if (writeFailed_) {
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    return;
  }
  if (!Exec("COMMIT")) {
    Log::Error(fmt::format("The store could not save: {}", sqlite3_errmsg(db_)));
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  }
}

bool SqliteStore::HasKey(const std::string& key) const {
  StatementReset reset(select_);
  BindKey(select_, key);
  return sqlite3_step(select_) == SQLITE_ROW;
}

std::int32_t SqliteStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  StatementReset reset(select_);
  BindKey(select_, key);
  if (sqlite3_step(select_) != SQLITE_ROW || sqlite3_column_type(select_, 0) != SQLITE_INTEGER) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
  // A value written by something else may not fit; it is held at the nearest end.
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) {
  StatementReset reset(setInt_);
  BindKey(setInt_, key);
  sqlite3_bind_int64(setInt_, 2, value);
  RunWrite(setInt_, key);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
  StatementReset reset(select_);
  BindKey(select_, key);
  if (sqlite3_step(select_) != SQLITE_ROW || sqlite3_column_type(select_, 1) != SQLITE_TEXT) return defaultValue;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  StatementReset reset(setText_);
  BindKey(setText_, key);
  sqlite3_bind_text(setText_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  RunWrite(setText_, key);
}

void SqliteStore::DeleteKey(const std::string& key) {
  StatementReset reset(delete_);
  BindKey(delete_, key);
  RunWrite(delete_, key);
}

}  // namespace Engine
