#pragma once

#include <filesystem>
#include <optional>

// The folder of the saved game when none is given: $XDG_DATA_HOME/huedrop, else
// ~/.local/share/huedrop, the home folder being $HOME or, without it, the password database's.
// Throws std::runtime_error when neither names one.
std::filesystem::path DefaultDataDirectory();

// The folder of the saved game and the log: the one given, else the default. Created when
// missing (with its parents), readable by its owner only (mode 0700); an existing folder keeps
// its mode.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& given);

// The files in it.
inline constexpr const char* kStoreFile = "huedrop.db";
inline constexpr const char* kLogFile = "huedrop.log";
// Held by the game that runs on the folder (see DataDirectoryLock).
inline constexpr const char* kLockFile = "huedrop.lock";
