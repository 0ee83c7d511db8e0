#pragma once

#include <filesystem>
#include <stdexcept>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key-value store in one SQLite file. Every set is its own committed transaction, so a
// crash never loses a value that was set before it; WriteTogether commits several as one.
class SqliteStore : public KeyValueStore {
 public:
  // Opens or creates the file; throws StoreError when it cannot be used as a store.
  explicit SqliteStore(const std::filesystem::path& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(const std::string& key) const override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  // One transaction for all the writes; a write that fails rolls all of them back. Not nested.
  void WriteTogether(const std::function<void()>& writes) override;

  // The open database, for other tables kept in the same file.
  sqlite3* Connection() const { return db_; }

 private:
  sqlite3_stmt* Prepare(const char* sql) const;
  void RunWrite(sqlite3_stmt* statement, const std::string& key);
  bool Exec(const char* sql);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setText_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  bool writeFailed_ = false;  // since the transaction of WriteTogether began
};

}  // namespace Engine
