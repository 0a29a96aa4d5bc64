#include "app/output_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <tuple>

namespace velkor {

namespace {

struct Candidate {
  dev_t device;
  ino_t inode;
  const OutputFolder* folder;
};

int Flock(int fd, int operation) {
  int result = 0;
  do {
    result = flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

OutputLocks::~OutputLocks() {
  for (const int fd : fds) {
    flock(fd, LOCK_UN);
    close(fd);
  }
}

void LockOutputFolders(const std::vector<OutputFolder>& folders, std::ostream& console,
                       OutputLocks& locks) {
  std::vector<Candidate> candidates;
  for (const OutputFolder& folder : folders) {
    struct stat info {};
    if (folder.fd >= 0 && fstat(folder.fd, &info) == 0) {
      candidates.push_back({info.st_dev, info.st_ino, &folder});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
  });
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (i > 0 && candidates[i].device == candidates[i - 1].device &&
        candidates[i].inode == candidates[i - 1].inode) {
      continue;
    }
    // A descriptor of our own: the lock lasts while it is open, whatever
    // becomes of the output's.
    const int fd = fcntl(candidates[i].folder->fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) continue;
    if (Flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      console << "Warte auf einen anderen Lauf in " << candidates[i].folder->shownPath << " ...\n"
              << std::flush;
      Flock(fd, LOCK_EX);
    }
    locks.fds.push_back(fd);
  }
}

}  // namespace velkor
