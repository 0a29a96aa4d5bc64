#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/run_console.h"
#include "text/folder_lock.h"

namespace velkor {

// A folder the run writes into: its open descriptor, and its path as shown.
struct OutputFolder {
  int fd = -1;
  std::string shownPath;
};

// How long a run waits for another run that writes into a folder it needs.
struct LockWait {
  std::int32_t minutes = 30;  // WarteMinuten, as the messages give it; 0: no wait
  std::chrono::milliseconds limit = std::chrono::minutes(30);
  // After this long, a line that a quiet run shows as well ("seit einer
  // Minute"); shorter only in tests.
  std::chrono::milliseconds notice = std::chrono::minutes(1);
};

// The wait that WarteMinuten sets; a negative value waits not at all.
LockWait LockWaitOf(std::int32_t minutes);

// The locks a run holds on the folders it writes into, from before it
// removes leftovers there until its last output is in place: two runs never
// remove each other's temporary files. Each is let go, and its lock file
// removed, when it goes.
struct OutputLocks {
  std::vector<FolderLock> held;
};

// Locks each folder once, in the order of device and inode, so that two
// runs never wait for each other in a circle, through the folder's lock
// file (kLockName). A folder that another run holds is waited for, all
// folders together at most `wait.limit`: one line when the wait begins (a
// progress line), one more when it lasts longer than `wait.notice`. Gives,
// for each of `folders` in its order, whether the run may write there:
// false, with a line that names the folder, when its lock file is not the
// run's own or when the other run still holds it at the end of the wait. A
// folder that takes no lock file, or whose file system has no locks, is
// written without a lock.
std::vector<bool> LockOutputFolders(const std::vector<OutputFolder>& folders, const LockWait& wait,
                                    const RunConsole& console, OutputLocks& locks);

// Why a lock file that is not the run's own cannot be used: "gehoert
// nobody", "ist ein Link" ...
std::string ForeignLockText(const struct stat& found);

// The lock file's path as shown, in the folder shown as `folder`.
std::string LockPath(const std::string& folder);

}  // namespace velkor
