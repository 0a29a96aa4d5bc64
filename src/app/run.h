#pragma once

#include <ostream>
#include <string>

namespace velkor {

// What a run takes from its surroundings besides the command line.
struct RunEnvironment {
  const char* sourceDateEpoch = nullptr;  // SOURCE_DATE_EPOCH, when set
  const char* temporaryFolder = nullptr;  // TMPDIR, when set
};

// Where a list written in place is staged when its own folder takes no
// file: TMPDIR, or /tmp.
std::string StagingFolder(const RunEnvironment& environment);

// The whole run, from the console banner to the exit status (0 or 1).
int Run(int argc, const char* const argv[], std::ostream& console, const RunEnvironment& environment);

}  // namespace velkor
