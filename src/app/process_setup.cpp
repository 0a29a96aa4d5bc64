#include "app/process_setup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "text/temporary_files.h"

namespace velkor {

namespace {

// A closed standard descriptor would be taken by the next file opened, and
// the console would then write into a list.
void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

}  // namespace

void PrepareProcess() {
  OpenClosedStandardDescriptors();
  RemoveTemporaryFilesOnSignals();
  // The console is only a log: a reader that went away must not end the run.
  std::signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write then fails like one on a full disk, and
  // the run reports it and keeps the old list, instead of dying mid-list.
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace velkor
