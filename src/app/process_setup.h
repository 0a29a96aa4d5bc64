#pragma once

namespace velkor {

// Readies the process for an unattended run, before any file is opened:
// closed standard descriptors are opened on /dev/null, an interrupted run
// removes its temporary files, a console reader that goes away does not end
// the run, and a file-size limit is a write error like a full disk.
void PrepareProcess();

}  // namespace velkor
