/*
 * Opens the store file and wraps it in a SavingStore. A debug run reads the file and writes to
 * memory only; otherwise the file is opened for writing, read as it stands, or passed over for an
 * empty start when opening throws. In the last two cases the reopen function decides whether a
 * later save may try the file again.
 */
#include "app/game_store.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/log.h"

namespace {

std::unique_ptr<Engine::KeyValueStore> OpenForWriting(const std::filesystem::path& file) {
  try {
    auto store = std::make_unique<Engine::SqliteStore>(file);
    // One that opened but cannot be written is dropped, the same as a failed open.
    if (store->Writable()) return store;
  } catch (const Engine::StoreError&) {
    // Still not usable: the values stay in memory until a later try.
  }
  return nullptr;
}

std::unique_ptr<Engine::KeyValueStore> OpenToRead(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return nullptr;
  try {
    return std::make_unique<Engine::SqliteStore>(file, Engine::SqliteStore::Access::ReadOnly);
  } catch (const Engine::StoreError& failure) {
    Engine::Log::Error(fmt::format("{}; the game starts afresh", failure.what()));
    return nullptr;
  }
}

}  // namespace

GameStore::GameStore(const std::filesystem::path& file, bool debugMode) {
  using Writes = Engine::SavingStore::Writes;
  if (debugMode) {
    Engine::Log::Info("Debug mode: the saved game is read but never written; this run's progress stays in memory");
    store_ = std::make_unique<Engine::SavingStore>(OpenToRead(file), Writes::InMemoryOnly);
    return;
  }
  // Takes the path by copy, since it may be called after the constructor has returned.
  Engine::SavingStore::Reopen reopen = [file] { return OpenForWriting(file); };
  std::error_code error;
  // Asked before the open, so that it tells what was there before this run.
  const bool existed = std::filesystem::exists(file, error);
  try {
    auto opened = std::make_unique<Engine::SqliteStore>(file);
    if (opened->Writable()) {
      // Moving the unique_ptr leaves the store where it is, so this pointer outlasts the move
      // below.
      writableFile_ = opened.get();
      store_ = std::make_unique<Engine::SavingStore>(std::move(opened), Writes::Saved);
      return;
    }
    Engine::Log::Error(fmt::format(
        "{}; the game plays from what it holds{}", opened->WhyReadOnly(),
        opened->LeftAsItIs() ? ", and this run's progress is not saved" : " and saves once the file can be written"));
    // Copied before opened is moved from.
    const std::string why = opened->WhyReadOnly();
    if (opened->LeftAsItIs()) reopen = {};
    store_ = std::make_unique<Engine::SavingStore>(std::move(opened), Writes::Saved, reopen, why);
  } catch (const Engine::StoreError& failure) {
    // A file that cannot be read is never written over: what it holds may be the player's.
    if (existed) {
      Engine::Log::Error(
          fmt::format("{}; the game starts afresh, leaves the file as it is and saves nothing", failure.what()));
      reopen = {};
    } else {
      Engine::Log::Error(fmt::format("{}; the game saves once it can be written", failure.what()));
    }
    store_ = std::make_unique<Engine::SavingStore>(nullptr, Writes::Saved, reopen, failure.what());
  }
}
