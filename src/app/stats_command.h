#pragma once

#include <filesystem>
#include <string>

// `huedrop --stats`: the player's own figures from the game's file in the data directory, as
// text to print, and the exit code (0, also when nothing has been played yet; 1 when the file
// cannot be read).
struct StatsOutput {
  int exitCode = 0;
  std::string text;
};

StatsOutput StatsFor(const std::filesystem::path& dataDir);
