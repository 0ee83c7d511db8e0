/*
 * Gives a test a folder of its own, made by the constructor and deleted by the destructor. It
 * cannot be copied, because two owners would delete the same folder.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>

// A fresh folder under the system's temporary directory, removed with its contents at the end.
class TempDirectory {
 public:
  TempDirectory() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() /
            ("huedrop-test-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(path_);
  }
  ~TempDirectory() {
    std::error_code ignored;
    // Missing owner rights on the folder could block its removal, so they are restored first. The
    // error codes keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
