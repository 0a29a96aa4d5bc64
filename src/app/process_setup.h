#pragma once

namespace velkor {

// Readies the process for an unattended run, before any file is opened: an
// interrupted run removes its temporary files, and a file-size limit is a
// write error like a full disk.
void PrepareProcess();

}  // namespace velkor
