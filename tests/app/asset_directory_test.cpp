/*
 * These tests build small folder trees under a temporary root and check which data folder is
 * chosen for a given program path. The installed folder is share/huedrop next to the folder
 * holding the program, and it must be a real directory; in every other layout the source path
 * passed in comes back unchanged.
 */
#include "app/asset_directory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_directory.h"

namespace {

struct Layout {
  const char* name;
  const char* executable;  // under the temporary root
  const char* installedFolder;
  const char* installedFile;
  bool expectInstalled;
};

TEST(AssetDirectory, ReadsTheInstalledFolderBesideTheProgramElseTheSourceTree) {
  const Layout layouts[] = {
      {"installed under a prefix", "usr/bin/huedrop", "usr/share/huedrop", nullptr, true},
      {"installed under a deeper prefix", "opt/games/x/bin/huedrop", "opt/games/x/share/huedrop", nullptr, true},
      {"build tree", "build/huedrop", nullptr, nullptr, false},
      {"another prefix's folder", "usr/bin/huedrop", "usr/local/share/huedrop", nullptr, false},
      {"a file where the folder would be", "usr/bin/huedrop", "usr/share", "usr/share/huedrop", false},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    // A fresh root for each layout keeps one row's folders from satisfying the next.
    TempDirectory root;
    // This folder is never created: the fallback is returned without having to exist.
    const std::filesystem::path sourceData = root.Path() / "source" / "data";
    if (layout.installedFolder) std::filesystem::create_directories(root.Path() / layout.installedFolder);
    // The path now exists but is a regular file, so a check for existence alone would choose it
    // wrongly.
    if (layout.installedFile) std::ofstream(root.Path() / layout.installedFile) << "not a folder";
    const std::filesystem::path found = AssetDirectory(root.Path() / layout.executable, sourceData);
    if (layout.expectInstalled) {
      EXPECT_EQ(found, root.Path() / layout.installedFolder);
    } else {
      EXPECT_EQ(found, sourceData);
    }
  }
}

// An unknown program file (empty) or a relative one says nothing of where the game is installed,
// even when the working folder happens to have a share/huedrop above it.
TEST(AssetDirectory, AnUnknownProgramFileReadsTheSourceTree) {
  TempDirectory root;
  std::filesystem::create_directories(root.Path() / "share" / "huedrop");
  std::filesystem::create_directories(root.Path() / "bin");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(root.Path() / "bin");
  const std::filesystem::path unknown = AssetDirectory("", "/source/data");
  const std::filesystem::path relative = AssetDirectory("huedrop", "/source/data");
  // The working folder belongs to the whole process, so it is put back before the expectations and
  // before the temporary root is removed.
  std::filesystem::current_path(previous);
  EXPECT_EQ(unknown, "/source/data");
  EXPECT_EQ(relative, "/source/data");
}

}  // namespace
