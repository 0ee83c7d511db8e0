#include "app/data_directory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace {

// The saved game and the log are the player's own: the folder made for them is closed to other
// users from the moment it exists. One the player already has keeps its mode.
void CreateOwnDirectory(std::filesystem::path directory) {
  while (!directory.has_filename() && directory.has_relative_path()) directory = directory.parent_path();  // "dir/"
  if (const std::filesystem::path parent = directory.parent_path(); !parent.empty()) {
    std::filesystem::create_directories(parent);
  }
  if (::mkdir(directory.c_str(), S_IRWXU) == 0) return;
  const int error = errno;
  if (error == EEXIST && std::filesystem::is_directory(directory)) return;
  throw std::filesystem::filesystem_error("cannot create the data directory", directory,
                                          std::error_code(error == EEXIST ? ENOTDIR : error, std::generic_category()));
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& given) {
  std::filesystem::path directory;
  if (given) {
    directory = *given;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    directory = std::filesystem::path(xdg) / "huedrop";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    directory = std::filesystem::path(home) / ".local" / "share" / "huedrop";
  } else {
    directory = std::filesystem::current_path() / "huedrop-data";
  }
  CreateOwnDirectory(directory);
  return directory;
}
