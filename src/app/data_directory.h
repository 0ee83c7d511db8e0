#pragma once

#include <filesystem>
#include <optional>

// The folder of the saved game and the log: the one given, else $XDG_DATA_HOME/huedrop, else
// ~/.local/share/huedrop. Created when missing.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& given);

// The files in it.
inline constexpr const char* kStoreFile = "huedrop.db";
inline constexpr const char* kLogFile = "huedrop.log";
