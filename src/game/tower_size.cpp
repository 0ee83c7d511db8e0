/*
 * Level arithmetic that stops at a limit: the block count is worked out in 64 bits before it is
 * capped, so level 10000 gives 50025 and higher levels the same.
 */
#include "game/tower_size.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int TowerBlockCount(int levelID) {
  const std::int64_t blocks = 5 * static_cast<std::int64_t>(levelID) + 25;
  return static_cast<int>(std::min<std::int64_t>(blocks, kMaxTowerBlocks));
}

int NextLevelNumber(int levelID) { return levelID == std::numeric_limits<int>::max() ? levelID : levelID + 1; }
