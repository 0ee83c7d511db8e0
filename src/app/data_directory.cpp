#include "app/data_directory.h"

#include <cstdlib>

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
  std::filesystem::create_directories(directory);
  return directory;
}
