#include "app/process_setup.h"

#include <csignal>

#include "text/temporary_files.h"

namespace velkor {

void PrepareProcess() {
  RemoveTemporaryFilesOnSignals();
  // Past a file-size limit a write then fails like one on a full disk, and
  // the run reports it and keeps the old list, instead of dying mid-list.
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace velkor
