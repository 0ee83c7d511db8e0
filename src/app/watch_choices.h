#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/played_level.h"

// A kept level the menu offers to watch again: its label on the menu's list, and where it is.
struct WatchChoice {
  std::string label;
  std::filesystem::path replay;
  PlayedLevel level;
};

// How many of the levels last played the menu offers, beside the best.
inline constexpr std::size_t kRecentLevelsOffered = 5;

// What the data directory's replays offer to watch: the player's best, the won level that broke the
// most blocks, then the last levels played, newest first. Replays that cannot be read, or kept no
// levels, offer nothing.
std::vector<WatchChoice> WatchChoices(const std::filesystem::path& dataDir);

// The choices' labels, in their order, as the menu shows them.
std::vector<std::string> WatchLabels(const std::vector<WatchChoice>& choices);
