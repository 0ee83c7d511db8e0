// The key-value stores: MemoryStore and SqliteStore must behave the same.

#include "engine/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/log_capture.h"
#include "engine/memory_store.h"
#include "engine/saving_store.h"
#include "engine/sqlite_store.h"
#include "support/temp_directory.h"

namespace {

using Engine::KeyValueStore;
using Engine::MemoryStore;
using Engine::SqliteStore;
using Engine::StoreError;

// Each kind below offers the same static Open, which is all the shared tests need to run against
// it. This one needs no file and ignores the folder.
struct InMemory {
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path&) { return std::make_unique<MemoryStore>(); }
};

struct InSqliteFile {
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& folder) {
    // The file name is fixed, so two stores are kept apart only by the folder they are given.
    return std::make_unique<SqliteStore>(folder / "store.db");
  }
};

// The game's own: values kept in front of a file.
struct InSavingStore {
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& folder) {
    // The file store made by the kind above is handed over to the SavingStore, which owns it from
    // then on.
    return std::make_unique<Engine::SavingStore>(InSqliteFile::Open(folder), Engine::SavingStore::Writes::Saved);
  }
};

// The folder is declared before the store because members are built in that order and Open needs
// its path. They are destroyed in reverse, so the store is closed while its folder still exists.
template <class Kind>
class KeyValueStoreTest : public ::testing::Test {
 protected:
  TempDirectory folder;
  std::unique_ptr<KeyValueStore> opened = Kind::Open(folder.Path());
};

using StoreKinds = ::testing::Types<InMemory, InSqliteFile, InSavingStore>;
// GoogleTest calls GetName for each type to label its tests. A type that is neither of the first
// two is labelled "Saving", so a further kind needs a branch of its own.
class StoreKindNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, InMemory> ? "Memory" : std::is_same_v<T, InSqliteFile> ? "Sqlite" : "Saving";
  }
};
TYPED_TEST_SUITE(KeyValueStoreTest, StoreKinds, StoreKindNames);

TYPED_TEST(KeyValueStoreTest, AMissingKeyGivesTheDefaults) {
  // The base class depends on the template parameter, so its members are found only through
  // this->.
  KeyValueStore& store = *this->opened;
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", 42), 42);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
}

TYPED_TEST(KeyValueStoreTest, IntegersAreStoredAndOverwritten) {
  KeyValueStore& store = *this->opened;
  store.SetInt("level", 3);
  EXPECT_TRUE(store.HasKey("level"));
  EXPECT_EQ(store.GetInt("level", -1), 3);

  store.SetInt("level", 4);
  EXPECT_EQ(store.GetInt("level", -1), 4);

  // Zero and -1 could pass for "nothing there", and the two limits would show a value cut short.
  // The default of 12345 is none of the four, so a lost value cannot pass for a stored one.
  for (std::int32_t value :
       {0, -1, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    store.SetInt("edge", value);
    EXPECT_EQ(store.GetInt("edge", 12345), value);
  }
}

TYPED_TEST(KeyValueStoreTest, StringsAreStoredAndOverwritten) {
  KeyValueStore& store = *this->opened;
  store.SetString("name", "first");
  EXPECT_TRUE(store.HasKey("name"));
  EXPECT_EQ(store.GetString("name", "default"), "first");

  store.SetString("name", "second");
  EXPECT_EQ(store.GetString("name", "default"), "second");

  // An empty string is a value, not a missing key.
  store.SetString("name", "");
  EXPECT_TRUE(store.HasKey("name"));
  EXPECT_EQ(store.GetString("name", "default"), "");
}

TYPED_TEST(KeyValueStoreTest, ReadingAKeyAsTheOtherKindGivesTheDefault) {
  KeyValueStore& store = *this->opened;
  store.SetInt("number", 5);
  store.SetString("text", "17");
  // Nothing is converted: 5 is not given as "5", and the text "17" is not read as the number 17.
  EXPECT_EQ(store.GetString("number", "default"), "default");
  EXPECT_EQ(store.GetInt("text", -9), -9);
}

TYPED_TEST(KeyValueStoreTest, OverwritingAKeyWithTheOtherKindReplacesIt) {
  KeyValueStore& store = *this->opened;
  // A key has one value of one kind. Each write in the other kind must remove the old value, or
  // both reads would succeed.
  store.SetInt("key", 5);
  store.SetString("key", "five");
  EXPECT_EQ(store.GetString("key", "default"), "five");
  EXPECT_EQ(store.GetInt("key", -1), -1);

  store.SetInt("key", 6);
  EXPECT_EQ(store.GetInt("key", -1), 6);
  EXPECT_EQ(store.GetString("key", "default"), "default");
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
  KeyValueStore& store = *this->opened;
  store.SetInt("gone", 1);
  store.SetString("kept", "here");

  store.DeleteKey("gone");
  EXPECT_FALSE(store.HasKey("gone"));
  // The default of 77 differs from the deleted value 1, so an old value would be noticed.
  EXPECT_EQ(store.GetInt("gone", 77), 77);
  EXPECT_EQ(store.GetString("kept"), "here");

  // Deleting a key that is not there is harmless.
  store.DeleteKey("never set");
  EXPECT_TRUE(store.HasKey("kept"));
}

TYPED_TEST(KeyValueStoreTest, KeysAndValuesAreStoredLiterally) {
  KeyValueStore& store = *this->opened;
  // Quotes, semicolons and comment marks would change a statement if the text were pasted into it,
  // and the wildcards would match other keys if keys were compared as patterns.
  const std::string awkward[] = {
      "it's",
      "\"quoted\"",
      "a;b;c",
      "'); DROP TABLE key_values; --",
      "x' OR '1'='1",
      "SELECT * FROM key_values",
      "%_*?",
      "line\nbreak\ttab",
      "colour ✓ ünïcödé",
      "",
  };
  // Everything is written before anything is read, so a key that overwrote another one is found
  // out. The counter gives each text its own number and starts again for the reading, which goes
  // through the texts in the same order.
  int n = 0;
  for (const std::string& text : awkward) {
    store.SetString(text, text);
    // The prefix makes this a separate key; under the plain text the number would replace the
    // string just stored.
    store.SetInt("int " + text, ++n);
  }
  n = 0;
  for (const std::string& text : awkward) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(store.HasKey(text));
    EXPECT_EQ(store.GetString(text, "default"), text);
    EXPECT_EQ(store.GetInt("int " + text, -1), ++n);
  }
  // A key that merely looks like a pattern matches nothing else.
  EXPECT_FALSE(store.HasKey("%"));
  // This is the beginning of the stored key "it's": keys match as a whole, not by their start.
  EXPECT_FALSE(store.HasKey("it"));
}

TYPED_TEST(KeyValueStoreTest, KeysAreCaseSensitive) {
  KeyValueStore& store = *this->opened;
  store.SetInt("Score", 1);
  store.SetInt("score", 2);
  // Two different numbers show that neither spelling overwrote the other.
  EXPECT_EQ(store.GetInt("Score"), 1);
  EXPECT_EQ(store.GetInt("score"), 2);
  EXPECT_FALSE(store.HasKey("SCORE"));
}

TYPED_TEST(KeyValueStoreTest, StoredIntAndStoredTextTellTheKindsApart) {
  KeyValueStore& store = *this->opened;
  store.SetInt("zero", 0);
  store.SetInt("one", 1);
  store.SetString("empty", "");
  store.SetString("digits", "7");
  // A plain GetInt gives 0 both for a stored zero and for a missing key. StoredInt returns an
  // empty optional for the missing key and for a text, even one made of digits.
  EXPECT_EQ(Engine::StoredInt(store, "zero"), 0);
  EXPECT_EQ(Engine::StoredInt(store, "one"), 1);
  EXPECT_EQ(Engine::StoredInt(store, "empty"), std::nullopt);
  EXPECT_EQ(Engine::StoredInt(store, "digits"), std::nullopt);
  EXPECT_EQ(Engine::StoredInt(store, "missing"), std::nullopt);
  EXPECT_EQ(Engine::StoredText(store, "empty"), "");
  EXPECT_EQ(Engine::StoredText(store, "digits"), "7");
  EXPECT_EQ(Engine::StoredText(store, "zero"), std::nullopt);
  EXPECT_EQ(Engine::StoredText(store, "missing"), std::nullopt);
}

TYPED_TEST(KeyValueStoreTest, WritesTogetherAreAllKept) {
  KeyValueStore& store = *this->opened;
  store.SetString("gone", "x");
  // The group mixes new numbers, new texts and a deletion, since each kind of write has to take
  // part in it.
  store.WriteTogether([&] {
    store.SetInt("level", 4);
    store.SetString("record", "{}");
    store.DeleteKey("gone");
  });
  EXPECT_EQ(store.GetInt("level"), 4);
  EXPECT_EQ(store.GetString("record"), "{}");
  EXPECT_FALSE(store.HasKey("gone"));
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  TempDirectory folder;
  std::filesystem::path file = folder.Path() / "huedrop.db";
};

TEST_F(SqliteStoreTest, ValuesLastAcrossReopeningTheFile) {
  {
    // The inner block closes the store before the file is opened again, so the values read below
    // can only come from the file.
    SqliteStore store(file);
    store.SetInt("level", 12);
    store.SetString("name", "it's; \"fine\"");
    store.SetInt("deleted", 1);
    store.DeleteKey("deleted");
    store.SetString("'); DROP TABLE key_values; --", "still here");
  }
  ASSERT_TRUE(std::filesystem::exists(file));

  SqliteStore reopened(file);
  EXPECT_EQ(reopened.GetInt("level"), 12);
  EXPECT_EQ(reopened.GetString("name"), "it's; \"fine\"");
  EXPECT_FALSE(reopened.HasKey("deleted"));
  EXPECT_EQ(reopened.GetString("'); DROP TABLE key_values; --"), "still here");
}

TEST_F(SqliteStoreTest, ValuesAreSavedAsSoonAsTheyAreSet) {
  SqliteStore writer(file);
  writer.SetInt("coins", 250);
  // Another connection to the same file sees the value while the first is still open.
  SqliteStore reader(file);
  // The reader has its own connection and shares no memory with the writer, so the value must
  // already be in the file.
  EXPECT_EQ(reader.GetInt("coins"), 250);
}

TEST_F(SqliteStoreTest, OtherTablesCanShareTheFile) {
  SqliteStore store(file);
  // The raw connection is open to other code, which may keep its own tables in the same file. The
  // store must go on working beside them.
  ASSERT_NE(store.Connection(), nullptr);
  ASSERT_EQ(sqlite3_exec(store.Connection(), "CREATE TABLE other(x INTEGER); INSERT INTO other VALUES(1);", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  store.SetInt("after", 3);
  EXPECT_EQ(store.GetInt("after"), 3);
}

TEST_F(SqliteStoreTest, AFileThatIsNotADatabaseIsRefused) {
  {
    std::ofstream out(file, std::ios::binary);
    out << "This is a text file, not a database. It is long enough to have a header page of its own.\n";
    // 200 lines of 29 bytes make 5800 bytes, more than one SQLite page of the default 4096, so the
    // file is not refused merely for being too short.
    for (int i = 0; i < 200; ++i) out << "more text that is not SQLite\n";
  }
  // The constructor itself throws, so no store object exists that could write to the file.
  EXPECT_THROW(SqliteStore{file}, StoreError);
  // The file is left as it was.
  std::ifstream in(file);
  std::string firstLine;
  std::getline(in, firstLine);
  // SQLite would have put its own header over the first bytes, so an intact first line shows that
  // it did not.
  EXPECT_EQ(firstLine, "This is a text file, not a database. It is long enough to have a header page of its own.");
}

TEST_F(SqliteStoreTest, APathThatCannotHoldAFileIsRefused) {
  // One path is a folder and the other lies in a folder that does not exist. The store does not
  // create missing folders.
  const std::filesystem::path unusable[] = {folder.Path(), folder.Path() / "no such folder" / "store.db"};
  for (const auto& path : unusable) {
    SCOPED_TRACE(path.string());
    EXPECT_THROW(SqliteStore{path}, StoreError);
  }
}

TEST_F(SqliteStoreTest, WritesTogetherAreKeptAllOrNone) {
  SqliteStore store(file);
  store.SetInt("level", 3);
  store.SetString("record", "three");
  // Another program's rule refuses one key, so that its write fails.
  ASSERT_EQ(sqlite3_exec(store.Connection(),
                         "CREATE TRIGGER refuse BEFORE INSERT ON key_values WHEN NEW.key = 'refused' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The failure is told to the caller, which keeps the values and says so; the store logs nothing.
  Engine::LogCapture log;
  // The refused write stands between two good ones, so both what came before the failure and what
  // came after it must be undone.
  EXPECT_FALSE(store.WriteTogether([&] {
    store.SetInt("level", 4);
    store.SetString("refused", "x");
    store.SetString("record", "four");
  }));
  EXPECT_TRUE(log.Lines().empty());
  // The reason names the key in quotes, which lets the caller tell which write failed.
  EXPECT_NE(store.WhyNotSaved().find("\"refused\""), std::string::npos) << store.WhyNotSaved();
  // Here the writes stop because the function throws. The level of 5 must be undone and the same
  // exception must reach the caller, not a false result.
  EXPECT_THROW(store.WriteTogether([&] {
    store.SetInt("level", 5);
    throw std::runtime_error("stopped half way");
  }),
               std::runtime_error);

  SqliteStore reopened(file);
  // A second connection still reads the values from before both groups: neither 4 nor 5 was kept.
  EXPECT_EQ(reopened.GetInt("level"), 3);
  EXPECT_EQ(reopened.GetString("record"), "three");
  EXPECT_FALSE(reopened.HasKey("refused"));
  // The store goes on saving afterwards.
  EXPECT_TRUE(store.WriteTogether([&] { store.SetInt("level", 6); }));
  // The connection opened earlier sees the new value, so the failed groups left no transaction
  // open.
  EXPECT_EQ(reopened.GetInt("level"), 6);
}

// Reads in binary mode so that no line ending is translated and two results can be compared byte
// for byte. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// ASSERT_EQ leaves only the function it stands in, and that function must return void. A failure
// here is therefore recorded, but the calling test goes on.
void Exec(sqlite3* db, const char* sql) {
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

TEST_F(SqliteStoreTest, ANewFileRecordsItsFormat) {
  const SqliteStore store(file);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(store.Connection(), "PRAGMA user_version", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), SqliteStore::kFormatVersion);
  // SQLite cannot fully close a connection that still has an open statement, so this comes before
  // the store goes out of scope.
  sqlite3_finalize(statement);
  EXPECT_TRUE(store.Writable());
}

// Files the game may read but must leave as they are: what it finds there, and why.
TEST_F(SqliteStoreTest, AFileOfANewerFormatOrOfAnotherProgramIsOnlyRead) {
  // Each case is a change made to a good file, the level that can still be read from it, and part
  // of the reason given for not writing.
  struct Case {
    const char* what;
    const char* sql;
    std::int32_t levelRead;
    const char* why;
  };
  // Raising the format number leaves the table in place, so the stored 12 is still read. Renaming
  // the table leaves nothing to read, so the level falls back to the default of 0.
  const Case cases[] = {
      {"newer format", "PRAGMA user_version = 2;", 12, "written by a newer version of Huedrop (store format 2"},
      {"other tables", "ALTER TABLE key_values RENAME TO kept_values;", 0, "not the game's key_values table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a file made from scratch, or it would start with the changes of the case
    // before.
    std::filesystem::remove(file);
    {
      // The writer is closed at the end of its block, so the bytes taken next are those of a
      // finished file.
      SqliteStore writer(file);
      writer.SetInt("LevelID", 12);
      Exec(writer.Connection(), c.sql);
    }
    const std::string bytes = FileBytes(file);
    {
      SqliteStore store(file);
      EXPECT_FALSE(store.Writable());
      EXPECT_NE(store.WhyReadOnly().find(c.why), std::string::npos) << store.WhyReadOnly();
      EXPECT_EQ(store.GetInt("LevelID"), c.levelRead);
      // The capture starts after the store is opened and is read before the grouped write, so it
      // counts only the message of this one SetInt.
      Engine::LogCapture log;
      store.SetInt("LevelID", 13);
      EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
      // A group reports its failure through the result, and the reason is the same one that made
      // the store read-only.
      EXPECT_FALSE(store.WriteTogether([&] { store.SetInt("LevelID", 14); }));
      EXPECT_EQ(store.WhyNotSaved(), store.WhyReadOnly());
    }
    EXPECT_EQ(FileBytes(file), bytes);
  }
}

TEST_F(SqliteStoreTest, ReadOnlyAccessCreatesNothingAndWritesNothing) {
  // Opening for reading must not create a file, so a missing one is an error.
  EXPECT_THROW(SqliteStore(file, SqliteStore::Access::ReadOnly), StoreError);
  EXPECT_FALSE(std::filesystem::exists(file));
  { SqliteStore(file).SetInt("coins", 5); }
  const std::string bytes = FileBytes(file);
  {
    SqliteStore reader(file, SqliteStore::Access::ReadOnly);
    EXPECT_EQ(reader.GetInt("coins"), 5);
    // The group is refused through its result. The bytes are compared once the reader is closed,
    // so a change made on closing would be caught as well.
    EXPECT_FALSE(reader.WriteTogether([&] { reader.SetInt("coins", 6); }));
  }
  EXPECT_EQ(FileBytes(file), bytes);
}

TEST_F(SqliteStoreTest, AStoreLockedByAnotherProgramRefusesAtOnceAndSavesOnceFree) {
  SqliteStore store(file);
  SqliteStore other(file);
  // BEGIN IMMEDIATE takes SQLite's write lock straight away, and the lock is held until the COMMIT
  // below. Only one connection can write to the file during that time.
  Exec(other.Connection(), "BEGIN IMMEDIATE; INSERT INTO key_values(key, int_value) VALUES('other', 1);");
  EXPECT_FALSE(store.WriteTogether([&] { store.SetInt("LevelID", 2); }));
  EXPECT_NE(store.WhyNotSaved().find("locked"), std::string::npos) << store.WhyNotSaved();
  Exec(other.Connection(), "COMMIT;");
  // The same write as before succeeds once the lock is free, so the refusal did not leave the
  // store unable to save.
  EXPECT_TRUE(store.WriteTogether([&] { store.SetInt("LevelID", 2); }));
  // Read through the other connection, which shows that the value reached the file.
  EXPECT_EQ(other.GetInt("LevelID"), 2);
}

}  // namespace
