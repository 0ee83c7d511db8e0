/*
 * Opens the game's file read-only, computes the player's figures from its event log and store, and
 * formats them as text. A missing file and an empty record are both answers with exit code 0; a
 * StoreError becomes its message and code 1.
 */
#include "app/stats_command.h"

#include <fmt/format.h>

#include "analytics/event_log.h"
#include "analytics/player_stats.h"
#include "analytics/sqlite_event_log.h"
#include "app/data_directory.h"
#include "engine/sqlite_store.h"

StatsOutput StatsFor(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kStoreFile;
  // With an error code a failed lookup does not throw: it counts as no file.
  std::error_code error;
  // Looking must not create a save where there was none.
  if (!std::filesystem::exists(file, error)) {
    return {0, fmt::format("Nothing played yet: there is no saved game in {}\n", dataDir.string())};
  }
  try {
    const Engine::SqliteStore store(file, Engine::SqliteStore::Access::ReadOnly);
    const Analytics::SqliteEventLog log(store.Connection());
    const Analytics::PlayerStats stats = Analytics::ComputePlayerStats(log.Events(), store);
    if (stats.Empty()) return {0, fmt::format("Nothing played yet in {}\n", file.string())};
    return {0, fmt::format("Your games, from {}\n\n", file.string()) + Analytics::FormatPlayerStats(stats)};
  } catch (const Engine::StoreError& failure) {
    return {1, fmt::format("huedrop: {}\n", failure.what())};
  }
}
