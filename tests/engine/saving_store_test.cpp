// SavingStore: what the store behind cannot take now is read back, kept, counted, told once in
// the log and saved at the next write or retry; debug runs never write.
#include "engine/saving_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/log_capture.h"
#include "engine/memory_store.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SavingStore;

// A store in memory that refuses every write while `refusing` is set, as a locked or full file
// would, and counts the transactions it was asked for.
class RefusingStore : public Engine::MemoryStore {
 public:
  bool refusing = false;
  int transactions = 0;

  bool WriteTogether(const std::function<void()>& writes) override {
    ++transactions;
    if (refusing) return false;
    writes();
    return true;
  }
  std::string WhyNotSaved() const override { return "database is locked"; }
};

class SavingStoreTest : public ::testing::Test {
 protected:
  SavingStoreTest() {
    auto owned = std::make_unique<RefusingStore>();
    behind = owned.get();
    store = std::make_unique<SavingStore>(std::move(owned), SavingStore::Writes::Saved);
  }

  RefusingStore* behind;
  std::unique_ptr<SavingStore> store;
};

TEST_F(SavingStoreTest, WritesGoThroughAtOnceWhenTheStoreTakesThem) {
  store->SetInt("Sound", 1);
  EXPECT_TRUE(store->WriteTogether([&] {
    store->SetInt("LevelID", 4);
    store->SetString("PlayerData", "{}");
  }));
  EXPECT_EQ(behind->GetInt("Sound"), 1);
  EXPECT_EQ(behind->GetInt("LevelID"), 4);
  EXPECT_EQ(behind->GetString("PlayerData"), "{}");
  // One transaction a write: the two written together went as one.
  EXPECT_EQ(behind->transactions, 2);
  EXPECT_FALSE(store->SavesFailing());
  EXPECT_EQ(store->FailedSaves(), 0);
}

TEST_F(SavingStoreTest, WhatCannotBeSavedIsReadBackAndSavedAllTogetherLater) {
  behind->SetString("gone", "x");
  behind->SetString("kept", "old");
  behind->refusing = true;
  LogCapture log;
  EXPECT_FALSE(store->WriteTogether([&] {
    store->SetInt("LevelID", 5);
    store->SetString("PlayerData", "five");
  }));
  store->DeleteKey("gone");
  store->SetInt("LevelID", 6);

  // The game reads its own values back while the file holds the old ones.
  EXPECT_EQ(store->GetInt("LevelID"), 6);
  EXPECT_EQ(store->GetString("PlayerData"), "five");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetString("kept"), "old");
  EXPECT_EQ(store->GetString("LevelID", "not text"), "not text");
  EXPECT_TRUE(store->SavesFailing());
  EXPECT_EQ(store->WhyNotSaved(), "database is locked");
  EXPECT_EQ(store->FailedSaves(), 3);
  // The failure is named once, not at every write.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Progress cannot be saved now (database is locked); it is kept and saved again later"));

  // Retries while the file is still locked are not counted as failed saves.
  EXPECT_FALSE(store->RetryUnsavedWrites());
  EXPECT_EQ(store->FailedSaves(), 3);

  behind->refusing = false;
  const int before = behind->transactions;
  EXPECT_TRUE(store->RetryUnsavedWrites());
  EXPECT_EQ(behind->transactions, before + 1);
  EXPECT_EQ(behind->GetInt("LevelID"), 6);
  EXPECT_EQ(behind->GetString("PlayerData"), "five");
  EXPECT_FALSE(behind->HasKey("gone"));
  EXPECT_FALSE(store->SavesFailing());
  EXPECT_TRUE(log.Contains("Progress is saved again"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SavingStoreTest, WritesCutShortByAnExceptionAreAllTakenBack) {
  behind->refusing = true;
  store->SetInt("LevelID", 2);
  EXPECT_THROW(store->WriteTogether([&] {
    store->SetInt("LevelID", 3);
    store->SetString("PlayerData", "three");
    throw std::runtime_error("stopped half way");
  }),
               std::runtime_error);
  EXPECT_EQ(store->GetInt("LevelID"), 2);
  EXPECT_FALSE(store->HasKey("PlayerData"));
  behind->refusing = false;
  EXPECT_TRUE(store->RetryUnsavedWrites());
  EXPECT_EQ(behind->GetInt("LevelID"), 2);
  EXPECT_FALSE(behind->HasKey("PlayerData"));
}

TEST_F(SavingStoreTest, AWriteAfterAFailureSavesEverythingStillUnsaved) {
  behind->refusing = true;
  store->SetInt("LevelID", 7);
  behind->refusing = false;
  store->SetInt("Sound", 0);
  EXPECT_EQ(behind->GetInt("LevelID"), 7);
  EXPECT_EQ(behind->GetInt("Sound", 1), 0);
  EXPECT_FALSE(store->SavesFailing());
}

TEST(SavingStore, AStoreThatCannotSaveFromTheStartFailsFromTheStartAndTakesAReopenedOne) {
  auto readOnly = std::make_unique<RefusingStore>();
  readOnly->refusing = true;
  readOnly->SetInt("LevelID", 9);
  std::unique_ptr<RefusingStore> writable;
  int reopens = 0;
  SavingStore store(
      std::move(readOnly), SavingStore::Writes::Saved,
      [&]() -> std::unique_ptr<Engine::KeyValueStore> {
        ++reopens;
        return std::move(writable);
      },
      "database is locked");
  EXPECT_TRUE(store.SavesFailing());
  EXPECT_EQ(store.GetInt("LevelID"), 9);

  LogCapture log;
  store.SetInt("LevelID", 10);
  EXPECT_EQ(reopens, 1);
  // The reason was told when the store was opened; the same reason is not told again.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(store.SavesFailing());

  writable = std::make_unique<RefusingStore>();
  RefusingStore* reopened = writable.get();
  // With nothing left to save the retry still looks for a store that can be written.
  EXPECT_TRUE(store.RetryUnsavedWrites());
  EXPECT_EQ(reopens, 2);
  EXPECT_EQ(reopened->GetInt("LevelID"), 10);
  EXPECT_FALSE(store.SavesFailing());
}

TEST(SavingStore, WithoutAStoreBehindEverythingReadsAsMissingAndNothingIsSaved) {
  SavingStore store(nullptr, SavingStore::Writes::Saved, {}, "the folder cannot be written");
  EXPECT_FALSE(store.HasKey("LevelID"));
  EXPECT_EQ(store.GetInt("LevelID", -1), -1);
  store.SetInt("LevelID", 3);
  EXPECT_EQ(store.GetInt("LevelID"), 3);
  EXPECT_TRUE(store.SavesFailing());
  EXPECT_EQ(store.WhyNotSaved(), "the folder cannot be written");
  EXPECT_EQ(store.FailedSaves(), 1);
}

TEST(SavingStore, InMemoryOnlyReadsTheStoreBehindAndNeverWritesIt) {
  auto owned = std::make_unique<RefusingStore>();
  RefusingStore* behind = owned.get();
  behind->SetInt("LevelID", 39);
  SavingStore store(std::move(owned), SavingStore::Writes::InMemoryOnly);
  EXPECT_EQ(store.GetInt("LevelID"), 39);
  EXPECT_TRUE(store.WriteTogether([&] { store.SetInt("LevelID", 0); }));
  store.SetString("PlayerData", "{}");
  EXPECT_TRUE(store.RetryUnsavedWrites());
  EXPECT_EQ(store.GetInt("LevelID"), 0);
  EXPECT_EQ(behind->GetInt("LevelID"), 39);
  EXPECT_FALSE(behind->HasKey("PlayerData"));
  EXPECT_EQ(behind->transactions, 0);
  EXPECT_FALSE(store.SavesFailing());
}

}  // namespace
