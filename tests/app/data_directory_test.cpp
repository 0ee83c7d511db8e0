#include "app/data_directory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/scoped_variable.h"
#include "support/temp_directory.h"

namespace {

using std::filesystem::perms;

// A mode in octal, as ls and chmod write it.
std::string Octal(perms mode) { return fmt::format("{:04o}", static_cast<unsigned>(mode)); }

std::string ModeOf(const std::filesystem::path& path) { return Octal(std::filesystem::status(path).permissions()); }

// The mode a folder made in the usual way gets under the process's umask.
std::string UsualFolderMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return Octal(static_cast<perms>(0777 & ~mask));
}

struct MissingCase {
  const char* given;    // under the temporary root
  const char* created;  // the data directory itself
  const char* parents;  // the folders made on the way, "" for none
};

TEST(DataDirectory, AFolderItMakesIsTheOwnersOnlyAndItsParentsAreUsual) {
  const MissingCase cases[] = {
      {"huedrop", "huedrop", ""},
      {"a/b/huedrop", "a/b/huedrop", "a/b"},
      {"a/huedrop/", "a/huedrop", "a"},
  };
  for (const MissingCase& missing : cases) {
    SCOPED_TRACE(missing.given);
    TempDirectory root;
    const std::filesystem::path resolved = ResolveDataDirectory(root.Path() / missing.given);
    EXPECT_TRUE(std::filesystem::equivalent(resolved, root.Path() / missing.created));
    EXPECT_EQ(ModeOf(root.Path() / missing.created), "0700");
    for (std::filesystem::path parent = missing.parents; !parent.empty(); parent = parent.parent_path()) {
      EXPECT_EQ(ModeOf(root.Path() / parent), UsualFolderMode()) << parent;
    }
  }
}

TEST(DataDirectory, AFolderThePlayerHasKeepsItsMode) {
  TempDirectory root;
  const std::filesystem::path existing = root.Path() / "mine";
  std::filesystem::create_directory(existing);
  const perms chosen = perms::owner_all | perms::group_read | perms::group_exec;
  std::filesystem::permissions(existing, chosen);
  EXPECT_EQ(ResolveDataDirectory(existing), existing);
  EXPECT_EQ(ModeOf(existing), "0750");
}

TEST(DataDirectory, AFileInTheWayIsAnError) {
  TempDirectory root;
  const std::filesystem::path file = root.Path() / "huedrop";
  std::ofstream(file) << "not a folder";
  EXPECT_THROW(ResolveDataDirectory(file), std::filesystem::filesystem_error);
  EXPECT_THROW(ResolveDataDirectory(file / "below"), std::filesystem::filesystem_error);
}

TEST(DataDirectory, TheDefaultFolderIsMadeTheOwnersOnlyToo) {
  TempDirectory root;
  {
    const ScopedVariable xdg("XDG_DATA_HOME", (root.Path() / "xdg").string());
    const std::filesystem::path resolved = ResolveDataDirectory(std::nullopt);
    EXPECT_EQ(resolved, root.Path() / "xdg" / "huedrop");
    EXPECT_EQ(ModeOf(resolved), "0700");
  }
  {
    const ScopedVariable xdg("XDG_DATA_HOME", std::nullopt);
    const ScopedVariable home("HOME", (root.Path() / "home").string());
    const std::filesystem::path resolved = ResolveDataDirectory(std::nullopt);
    EXPECT_EQ(resolved, root.Path() / "home" / ".local" / "share" / "huedrop");
    EXPECT_EQ(ModeOf(resolved), "0700");
    EXPECT_EQ(ModeOf(root.Path() / "home" / ".local"), UsualFolderMode());
  }
}

// Without HOME (unset, or empty as some service managers leave it) the home folder comes from the
// password database, as a login would set HOME, never from the folder the game was started in.
TEST(DataDirectory, WithoutHomeThePasswordDatabaseNamesTheHomeFolder) {
  const passwd* entry = ::getpwuid(::getuid());
  const ScopedVariable xdg("XDG_DATA_HOME", std::nullopt);
  for (const std::optional<std::string>& home : {std::optional<std::string>(), std::optional<std::string>("")}) {
    SCOPED_TRACE(home ? "HOME empty" : "HOME unset");
    const ScopedVariable unsetHome("HOME", home);
    if (entry == nullptr) {
      EXPECT_THROW(DefaultDataDirectory(), std::runtime_error);
    } else {
      EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(entry->pw_dir) / ".local" / "share" / "huedrop");
    }
  }
}

}  // namespace
