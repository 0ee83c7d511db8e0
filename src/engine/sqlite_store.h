#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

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
// The file records the format of its table (PRAGMA user_version): a file of a newer format, or
// one that holds other tables but not ours, is only ever read, so that the version that wrote
// it finds it as it left it.
class SqliteStore : public KeyValueStore {
 public:
  enum class Access {
    ReadWrite,  // creates the file when missing
    ReadOnly,   // never creates or changes anything
  };
  // The format this version writes.
  static constexpr int kFormatVersion = 1;

  // Opens the file; throws StoreError when it cannot be used as a store at all. Opened for
  // writing, it may still be read-only (the file or its folder cannot be written, or its format
  // is not ours to change): Writable() tells, WhyReadOnly() says why.
  explicit SqliteStore(const std::filesystem::path& file, Access access = Access::ReadWrite);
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
  // The reason of a failure is WhyNotSaved(); it is not logged here.
  bool WriteTogether(const std::function<void()>& writes) override;
  std::string WhyNotSaved() const override { return lastError_; }

  bool Writable() const { return writable_; }
  const std::string& WhyReadOnly() const { return whyReadOnly_; }
  // A file of a newer format or of another program: never to be written, not even later.
  bool LeftAsItIs() const { return leftAsItIs_; }

  // The open database, for other tables kept in the same file.
  sqlite3* Connection() const { return db_; }

 private:
  void OpenConnection(const std::filesystem::path& file, Access access);
  void CheckFormat(const std::filesystem::path& file);
  void SetUp();
  void PrepareStatements();
  sqlite3_stmt* Prepare(const char* sql) const;
  bool RunWrite(sqlite3_stmt* statement, const std::string& key);
  // A write to a store that is only read: refused with the reason.
  bool Exec(const char* sql);
  bool ReadOnlyRefusal(const std::string& key);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setText_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  bool writable_ = true;
  bool hasTable_ = false;
  std::int64_t version_ = 0;  // the format the file records
  bool leftAsItIs_ = false;
  std::string whyReadOnly_;
  bool inTransaction_ = false;
  bool writeFailed_ = false;  // since the transaction of WriteTogether began
  std::string lastError_;
};

}  // namespace Engine
