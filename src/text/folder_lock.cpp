#include "text/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace velkor {

namespace {

const std::string& LockName() {
  static const std::string name(kLockName);
  return name;
}

bool IsUsable(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_nlink == 1;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void Close(FolderLock& lock) {
  if (lock.fd >= 0) close(lock.fd);
  lock.fd = -1;
  lock.held = false;
}

// Opens the lock file, never through a link and never waiting on a FIFO.
LockTry Open(FolderLock& lock, struct stat& found) {
  if (ExamineLockFile(lock.folder, found) == LockFileState::kForeign) return LockTry::kForeign;
  lock.fd = openat(lock.folder, LockName().c_str(),
                   O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (lock.fd < 0) {
    // Something came meanwhile: a link, or a file we may not open.
    if (errno == ELOOP || errno == EACCES || errno == EPERM) {
      if (ExamineLockFile(lock.folder, found) == LockFileState::kForeign) return LockTry::kForeign;
    }
    return LockTry::kNoLock;
  }
  if (fstat(lock.fd, &found) != 0 || !IsUsable(found)) {
    Close(lock);
    return LockTry::kForeign;
  }
  // Only the run's user may open it, whatever mode an older one had.
  if ((found.st_mode & 07777) != 0600) fchmod(lock.fd, 0600);
  return LockTry::kTaken;
}

}  // namespace

LockFileState ExamineLockFile(int folder, struct stat& found) {
  // What cannot be looked at cannot be made either: no lock then.
  if (fstatat(folder, LockName().c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
    return LockFileState::kUsable;
  }
  return IsUsable(found) ? LockFileState::kUsable : LockFileState::kForeign;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : folder(other.folder), fd(other.fd), held(other.held) {
  other.folder = -1;
  other.fd = -1;
  other.held = false;
}

FolderLock::~FolderLock() {
  ReleaseFolderLock(*this);
  if (folder >= 0) close(folder);
}

LockTry TryFolderLock(FolderLock& lock, struct stat& found) {
  // Each round that finds the file gone made a new one; a few suffice.
  for (int round = 0; round < 100; ++round) {
    if (lock.fd < 0) {
      const LockTry opened = Open(lock, found);
      if (opened != LockTry::kTaken) return opened;
    }
    if (flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK || errno == EINTR) return LockTry::kBusy;
      Close(lock);
      return LockTry::kNoLock;
    }
    // The holder before us removes the file before it lets go: a lock on
    // a file without a name is no lock.
    struct stat mine {};
    struct stat named {};
    if (fstat(lock.fd, &mine) == 0 &&
        fstatat(lock.folder, LockName().c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(mine, named)) {
      lock.held = true;
      const std::string holder = std::to_string(getpid()) + "\n";
      if (ftruncate(lock.fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(lock.fd, holder.data(), holder.size(), 0);
      }
      return LockTry::kTaken;
    }
    Close(lock);
  }
  return LockTry::kBusy;
}

pid_t LockHolder(const FolderLock& lock) {
  if (lock.fd < 0) return 0;
  char text[24] = {};
  const ssize_t got = pread(lock.fd, text, sizeof text - 1, 0);
  pid_t holder = 0;
  for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (holder > 100000000) return 0;
    holder = holder * 10 + (text[i] - '0');
  }
  return holder;
}

void ReleaseFolderLock(FolderLock& lock) {
  if (lock.held) {
    struct stat mine {};
    struct stat named {};
    if (fstat(lock.fd, &mine) == 0 &&
        fstatat(lock.folder, LockName().c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(mine, named)) {
      unlinkat(lock.folder, LockName().c_str(), 0);
    }
  }
  Close(lock);
}

}  // namespace velkor
