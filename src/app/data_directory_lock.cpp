/*
 * Takes an exclusive flock on the lock file without waiting and keeps the descriptor in the
 * object, whose destructor gives the lock up by closing it.
 */
#include "app/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "app/data_directory.h"

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Take(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kLockFile;
  // Close-on-exec: a browser started for a link must not hold the lock after the game is gone.
  int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // flock itself asks for no write access, so a file that may only be read can still be locked.
  if (descriptor < 0) descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
  int locked = 0;
  do {
    locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  // Only this error means another holder.
  if (locked != 0 && errno == EWOULDBLOCK) {
    ::close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(descriptor));
}

DataDirectoryLock::~DataDirectoryLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}
