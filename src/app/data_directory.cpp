#include "app/data_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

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

std::optional<std::filesystem::path> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

// The home folder the password database gives the user, as the login would set HOME.
std::optional<std::filesystem::path> PasswordDatabaseHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
    buffer.resize(buffer.size() * 2);
  }
  if (found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') return std::nullopt;
  return std::filesystem::path(found->pw_dir);
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  if (const auto xdg = Variable("XDG_DATA_HOME")) return *xdg / "huedrop";
  auto home = Variable("HOME");
  if (!home) home = PasswordDatabaseHome();
  if (!home) throw std::runtime_error("no home folder is known: set HOME or pass --data-dir DIR");
  return *home / ".local" / "share" / "huedrop";
}

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& given) {
  const std::filesystem::path directory = given ? *given : DefaultDataDirectory();
  CreateOwnDirectory(directory);
  return directory;
}
