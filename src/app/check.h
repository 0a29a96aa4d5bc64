#pragma once

#include <ostream>
#include <string>

#include "app/run.h"

namespace velkor {

// velkor --check [CONFIG]: reads the configuration as a run does, looks at
// the board, writes nothing, and reports one finding a line, then what the
// run would do. 0 when there is nothing to report, 1 otherwise.
int RunCheck(const std::string& configPath, std::ostream& console,
             const RunEnvironment& environment);

}  // namespace velkor
