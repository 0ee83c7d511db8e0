#pragma once

#include <filesystem>
#include <memory>

#include "engine/saving_store.h"
#include "engine/sqlite_store.h"

// The saved game of one run. The store file is opened for writing when it can be; else it is
// read as it stands and opened for writing again at a later save (a file that cannot be read at
// all is never written over). Debug runs read it and keep every write in memory.
class GameStore {
 public:
  GameStore(const std::filesystem::path& file, bool debugMode);

  Engine::SavingStore& Store() { return *store_; }
  // The file, for the tables kept beside the game's values; none unless it was opened for
  // writing from the start.
  Engine::SqliteStore* WritableFile() const { return writableFile_; }

 private:
  Engine::SqliteStore* writableFile_ = nullptr;
  std::unique_ptr<Engine::SavingStore> store_;
};
