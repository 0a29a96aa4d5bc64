#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string_view>

namespace velkor {

// The lock file a run holds in each folder it writes into. Only the run's
// user may open it (mode 0600), so nobody else can take or hold the lock;
// it is made when the lock is taken and removed when it is let go, so that
// the folder keeps no file of it between runs.
inline constexpr std::string_view kLockName = ".velkor-sperre";

// What stands at the lock file's name, as far as a run may use it.
enum class LockFileState {
  kUsable,   // nothing, or a regular file of the run's user with one name
  kForeign,  // anything else: a link, another user's file, a file with more names ...
};

// Looks at the lock file of the open folder `folder` without opening it;
// `found` is what stands there (lstat) when it is foreign.
LockFileState ExamineLockFile(int folder, struct stat& found);

// A lock file, open.
struct FolderLock {
  int folder = -1;  // the folder's descriptor, owned: closed after the lock went
  int fd = -1;
  bool held = false;

  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  ~FolderLock();  // let go
};

enum class LockTry {
  kTaken,    // held now, with this process written into it
  kBusy,     // another process holds it
  kForeign,  // what stands at its name is not the run's (ExamineLockFile); `found` says what
  kNoLock,   // no lock file can be made (a folder closed to new files, a read-only file
             // system) or the file system has no locks: the folder is written without one
};

// Tries once to take the lock of `lock.folder`, making the lock file when
// it is missing. A lock file that the last holder removed while we waited
// for it is made anew.
LockTry TryFolderLock(FolderLock& lock, struct stat& found);

// The process that holds the lock, as it wrote itself into the file; 0 when
// that is not known.
pid_t LockHolder(const FolderLock& lock);

// Removes the lock file, when it still is ours, and lets the lock go.
void ReleaseFolderLock(FolderLock& lock);

}  // namespace velkor
