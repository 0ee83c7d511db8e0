#pragma once

#include <filesystem>
#include <memory>

// One game per data directory: an advisory lock on a file in it, held while the game runs. The
// system lets it go when the process ends, however it ends, so a killed game never leaves the
// directory locked.
class DataDirectoryLock {
 public:
  // The lock, or none when another process holds it. A folder where not even the lock file can
  // be opened gives a lock that guards nothing: nothing can be saved there either.
  static std::unique_ptr<DataDirectoryLock> Take(const std::filesystem::path& dataDir);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  explicit DataDirectoryLock(int descriptor) : descriptor_(descriptor) {}

  int descriptor_;
};

// The exit code of a game that finds its data directory in use by another.
inline constexpr int kExitDataDirectoryInUse = 4;
