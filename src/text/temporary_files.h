#pragma once

#include <string>

namespace velkor {

// The temporary files the run has made and not yet renamed or removed, kept
// where a signal handler may reach them: an interrupted run removes its
// temporary files and leaves the old lists in place.

// Creates a new, empty file from `pattern` (ending in "XXXXXX", replaced by a
// unique suffix), registered for removal on a signal. Gives the open
// descriptor and the name in `path`, or -1 with errno set.
int CreateTemporaryFile(const std::string& pattern, std::string& path);

// Forgets the file (after it was renamed) or removes it and forgets it.
void ForgetTemporaryFile(const std::string& path);
void RemoveTemporaryFile(const std::string& path);

// SIGINT, SIGTERM and SIGHUP remove every registered file; the process then
// ends as the signal's default would have ended it.
void RemoveTemporaryFilesOnSignals();

}  // namespace velkor
