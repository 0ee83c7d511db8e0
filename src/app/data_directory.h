#pragma once

#include <filesystem>
#include <optional>

// The folder of the saved game and the log: the one given, else $XDG_DATA_HOME/huedrop, else
// ~/.local/share/huedrop. Created when missing (with its parents), readable by its owner only
// (mode 0700); an existing folder keeps its mode.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& given);

// The files in it.
inline constexpr const char* kStoreFile = "huedrop.db";
inline constexpr const char* kLogFile = "huedrop.log";
