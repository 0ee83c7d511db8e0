/*
 * Keeps keys with a whole number or a text in one SQLite table. Opening tries the wanted access
 * first and falls back to ways of only reading; each connection is checked for whose file it is
 * before it is set up or used. Statements are prepared once and reused, so every use has to reset
 * them. A single write outside a transaction logs its failure, while writes inside WriteTogether
 * note it, and the whole batch is then rolled back.
 */
#include "engine/sqlite_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <limits>
#include <optional>

#include "engine/log.h"

namespace Engine {
namespace {

// A store locked by another program is not waited for: the caller keeps the write and tries again
// later, so that no frame waits on the disk.
constexpr int kBusyWaitMilliseconds = 2;

// Makes a shared statement ready for its next use on every way out of a method. A SELECT left
// unreset would keep its read transaction open, and a statement that has been stepped cannot take
// new bindings until it is reset.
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
  // Bound by length, so a key may hold any bytes, and copied by SQLite, so the binding does not
  // depend on the caller's string.
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// The file as an SQLite URI that reads it as it stands, for a folder where not even the shared
// memory file of a write-ahead log can be made (a read-only mount).
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  // Every other byte is escaped, since a ?, # or % in a file name would be taken as part of the
  // URI's syntax. For example, /saves/my game becomes file:/saves/my%20game?immutable=1. The
  // unsigned type keeps bytes above 127 at two hex digits.
  for (const unsigned char c : std::filesystem::absolute(file).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    uri += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return uri + "?immutable=1";
}

// One whole number from a query; none when the query fails.
std::optional<sqlite3_int64> QueryNumber(sqlite3* db, const char* sql, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  std::optional<sqlite3_int64> value;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    value = sqlite3_column_int64(statement, 0);
  } else {
    // Read before the statement is finalized, as a later call on the connection may replace the
    // message.
    error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(statement);
  return value;
}

}  // namespace

// A throwing constructor does not run the destructor, so both steps close the connection
// themselves before they throw.
SqliteStore::SqliteStore(const std::filesystem::path& file, Access access) {
  OpenConnection(file, access);
  PrepareStatements();
}

SqliteStore::~SqliteStore() {
  // Statements go first, because sqlite3_close refuses to close a connection that still has some.
  // Finalizing a null one does nothing.
  for (sqlite3_stmt* statement : {select_, setInt_, setText_, delete_}) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteStore::OpenConnection(const std::filesystem::path& file, Access access) {
  const std::string path = file.string();
  std::string firstError;
  // Tries one way of opening, and does nothing once an earlier one has worked. A connection is
  // kept only if the format check and any setup pass as well; otherwise it is closed and db_ is
  // null again for the next attempt.
  auto attempt = [&](const std::string& name, int flags, bool forWriting) {
    if (db_ != nullptr) return;
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db_, kBusyWaitMilliseconds);
      writable_ = forWriting;
      try {
        CheckFormat(file);
        // Asked again because CheckFormat may have just taken writing away.
        if (writable_) SetUp();
        return;
      } catch (const StoreError& error) {
        // The first failure is kept, as it is about the access that was wanted most; later ones
        // only concern the fallbacks.
        if (firstError.empty()) firstError = error.what();
      }
    } else if (firstError.empty()) {
      // SQLite hands out a connection even when opening fails, so that its message can be read; it
      // is null only when memory ran out. That is why the close below is needed after a failed
      // open too.
      firstError = db_ ? sqlite3_errmsg(db_) : "out of memory";
    }
    sqlite3_close(db_);
    db_ = nullptr;
  };
  if (access == Access::ReadWrite) attempt(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true);
  // Without a write-ahead log beside it the file holds everything, and is read as it stands so
  // that no log or shared-memory file is made beside it.
  std::error_code noLog;
  // An immutable open ignores the log, so with one present it would miss writes that are not yet
  // in the main file. The error code keeps exists from throwing.
  if (access == Access::ReadOnly && !std::filesystem::exists(path + "-wal", noLog)) {
    attempt(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, false);
  }
  attempt(path, SQLITE_OPEN_READONLY, false);
  attempt(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, false);
  if (db_ == nullptr) throw StoreError(fmt::format("Cannot use {} as the game's store: {}", path, firstError));
  if (access == Access::ReadOnly) {
    // A more exact reason already given by CheckFormat is kept.
    whyReadOnly_ = fmt::format("{} is open to be read only", path);
  } else if (!writable_ && whyReadOnly_.empty()) {
    whyReadOnly_ = fmt::format("{} cannot be opened for writing ({})", path, firstError);
  }
}

// SQLite reads the file only with the first query, so a file that is no database is found out here
// and not on opening. Throws when a query fails; a file that can be read but not written merely
// loses writable_.
void SqliteStore::CheckFormat(const std::filesystem::path& file) {
  std::string error;
  const std::optional<sqlite3_int64> version = QueryNumber(db_, "PRAGMA user_version", error);
  const std::optional<sqlite3_int64> ours =
      QueryNumber(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'key_values'", error);
  const std::optional<sqlite3_int64> tables =
      QueryNumber(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", error);
  if (!version || !ours || !tables) throw StoreError(error);
  hasTable_ = *ours > 0;
  version_ = *version;
  // Only a higher version is refused; an older one goes on to SetUp. A new, empty file has version
  // 0 and no tables, so it passes every case here and gets its table there.
  if (*version > kFormatVersion) {
    writable_ = false;
    leftAsItIs_ = true;
    whyReadOnly_ = fmt::format(
        "{} was written by a newer version of Huedrop (store format {}; this version knows {}): it is only read and "
        "left as it is",
        file.string(), *version, kFormatVersion);
  } else if (*ours == 0 && *tables > 0) {
    writable_ = false;
    leftAsItIs_ = true;
    whyReadOnly_ = fmt::format(
        "{} holds other tables but not the game's key_values table (another program's file, or a version that kept "
        "the game elsewhere): it is left as it is",
        file.string());
  } else if (writable_ && sqlite3_db_readonly(db_, "main") == 1) {
    writable_ = false;
    whyReadOnly_ = fmt::format("{} cannot be written (a read-only file or folder)", file.string());
  }
}

void SqliteStore::SetUp() {
  // A store of this format is not written to here, so that one locked by another program still
  // opens for writing and only its writes wait for their turn.
  const std::string format = hasTable_ && version_ == kFormatVersion ? std::string()
                                                                     : fmt::format(
                                                                           "BEGIN IMMEDIATE;"
                                                                           "CREATE TABLE IF NOT EXISTS key_values ("
                                                                           "  key TEXT PRIMARY KEY NOT NULL,"
                                                                           "  int_value INTEGER,"
                                                                           "  text_value TEXT);"
                                                                           "PRAGMA user_version = {};"
                                                                           "COMMIT;",
                                                                           kFormatVersion);
  // The journal mode cannot be changed to WAL inside a transaction, so it comes before the BEGIN.
  // The synchronous setting belongs to the connection and is not stored in the file, so it is
  // given at every opening.
  const std::string setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;" + format;
  if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Copied first, as the ROLLBACK would replace the message. Autocommit being off shows that the
    // script stopped inside its transaction.
    std::string error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    throw StoreError("setup: " + error);
  }
  hasTable_ = true;
}

void SqliteStore::PrepareStatements() {
  // A file without the table (one left as it is, or a new one that is only read) reads as empty.
  if (!hasTable_) return;
  try {
    select_ = Prepare("SELECT int_value, text_value FROM key_values WHERE key = ?1");
    // The three write statements stay null here, so every setter has to test writable_ before it
    // touches them.
    if (!writable_) return;
    // Each write clears the other column, so a key holds one type at a time: after 5 and then a
    // text, int_value is NULL and GetInt gives its default.
    setInt_ = Prepare(
        "INSERT INTO key_values(key, int_value, text_value) VALUES(?1, ?2, NULL) "
        "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL");
    setText_ = Prepare(
        "INSERT INTO key_values(key, int_value, text_value) VALUES(?1, NULL, ?2) "
        "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value");
    delete_ = Prepare("DELETE FROM key_values WHERE key = ?1");
  } catch (const StoreError&) {
    for (sqlite3_stmt* statement : {select_, setInt_, setText_, delete_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) const {
  sqlite3_stmt* statement = nullptr;
  // The persistent flag tells SQLite that the statement will be kept for long and reused many
  // times.
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    throw StoreError(sqlite3_errmsg(db_));
  }
  return statement;
}

bool SqliteStore::ReadOnlyRefusal(const std::string& key) {
  lastError_ = whyReadOnly_;
  if (!inTransaction_) Log::Error(fmt::format("The store could not save \"{}\": {}", key, whyReadOnly_));
  return false;
}

// The caller's StatementReset must still be alive here, so that the message is read before the
// statement is reset. Inside a batch the failure is not logged; writeFailed_ makes WriteTogether
// undo the batch instead.
bool SqliteStore::RunWrite(sqlite3_stmt* statement, const std::string& key) {
  if (sqlite3_step(statement) == SQLITE_DONE) return true;
  writeFailed_ = true;
  lastError_ = fmt::format("\"{}\": {}", key, sqlite3_errmsg(db_));
  if (!inTransaction_) Log::Error("The store could not save " + lastError_);
  return false;
}

bool SqliteStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SqliteStore::WriteTogether(const std::function<void()>& writes) {
  if (!writable_) {
    lastError_ = whyReadOnly_;
    return false;
  }
  // IMMEDIATE takes the write lock up front, so a store locked by another program is refused
  // before any of the writes run. SQLite has no nested BEGIN, so a call from inside another batch
  // returns false without running its writes.
  if (!Exec("BEGIN IMMEDIATE")) {
    lastError_ = sqlite3_errmsg(db_);
    return false;
  }
  inTransaction_ = true;
  writeFailed_ = false;
  try {
    writes();
  } catch (...) {
    // The exception goes on to the caller once the transaction is undone, so nothing of a broken
    // batch is stored.
    inTransaction_ = false;
    Exec("ROLLBACK");
    throw;
  }
  inTransaction_ = false;
  // SQLite may have ended the transaction already after a failed write.
  if (!writeFailed_ && Exec("COMMIT")) return true;
  // After a failed write lastError_ already names the key and the cause; only a failed COMMIT
  // still needs its message taken.
  if (!writeFailed_) lastError_ = sqlite3_errmsg(db_);
  // A COMMIT that fails because the store is busy leaves the transaction open, which would make
  // the next BEGIN fail.
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  return false;
}

bool SqliteStore::HasKey(const std::string& key) const {
  // Without the table there is no statement, and every key reads as missing.
  if (select_ == nullptr) return false;
  StatementReset reset(select_);
  BindKey(select_, key);
  return sqlite3_step(select_) == SQLITE_ROW;
}

std::int32_t SqliteStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  if (select_ == nullptr) return defaultValue;
  StatementReset reset(select_);
  BindKey(select_, key);
  // A key that holds a text has NULL in this column and so gives the default, just as a missing
  // key does.
  if (sqlite3_step(select_) != SQLITE_ROW || sqlite3_column_type(select_, 0) != SQLITE_INTEGER) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
  // A value written by something else may not fit; it is held at the nearest end.
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) {
  if (!writable_) {
    ReadOnlyRefusal(key);
    return;
  }
  StatementReset reset(setInt_);
  BindKey(setInt_, key);
  sqlite3_bind_int64(setInt_, 2, value);
  RunWrite(setInt_, key);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
  if (select_ == nullptr) return defaultValue;
  StatementReset reset(select_);
  BindKey(select_, key);
  if (sqlite3_step(select_) != SQLITE_ROW || sqlite3_column_type(select_, 1) != SQLITE_TEXT) return defaultValue;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
  // The text belongs to the statement and is valid only until its reset; the returned copy is made
  // before the StatementReset goes out of scope. The length is taken from SQLite, so a text with
  // zero bytes comes back whole.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  if (!writable_) {
    ReadOnlyRefusal(key);
    return;
  }
  StatementReset reset(setText_);
  BindKey(setText_, key);
  sqlite3_bind_text(setText_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  RunWrite(setText_, key);
}

void SqliteStore::DeleteKey(const std::string& key) {
  if (!writable_) {
    ReadOnlyRefusal(key);
    return;
  }
  StatementReset reset(delete_);
  BindKey(delete_, key);
  // Deleting a key that is not there also ends in SQLITE_DONE and counts as a success.
  RunWrite(delete_, key);
}

}  // namespace Engine
