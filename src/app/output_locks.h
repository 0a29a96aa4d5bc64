#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velkor {

// A folder the run writes into: its open descriptor, and its path as shown.
struct OutputFolder {
  int fd = -1;
  std::string shownPath;
};

// The exclusive locks a run holds on the folders it writes into, from
// before it removes leftovers there until its last output is in place: two
// runs never remove each other's temporary files. Released when it goes.
struct OutputLocks {
  std::vector<int> fds;  // our own descriptors of the locked folders

  OutputLocks() = default;
  OutputLocks(const OutputLocks&) = delete;
  OutputLocks& operator=(const OutputLocks&) = delete;
  ~OutputLocks();
};

// Locks each folder once, in the order of device and inode, so that two runs
// never wait for each other in a circle. A folder that another run holds is
// waited for, with one line on the console; a folder that cannot be locked
// (opened without read access, a file system without locks) is written
// without a lock.
void LockOutputFolders(const std::vector<OutputFolder>& folders, std::ostream& console,
                       OutputLocks& locks);

}  // namespace velkor
