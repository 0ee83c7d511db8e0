#pragma once

// The largest tower that is built: higher level numbers are shown as they are but build this one,
// which keeps memory within what a phone holds.
inline constexpr int kMaxTowerBlocks = 50025;

// Blocks in the tower of a level number: 5 per level on top of 25.
int TowerBlockCount(int levelID);

// The level number after a claimed win; it stays at the largest number rather than wrapping round.
int NextLevelNumber(int levelID);
