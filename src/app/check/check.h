#pragma once

#include <ostream>
#include <string>

#include "app/run.h"

namespace velkor {

// velkor --check [CONFIG]: reads the configuration as a run does, looks at
// the board, writes nothing, and reports one finding a line, a Fehler or a
// Hinweis, by the line of the configuration it comes from, then a verdict.
// 0 without a Fehler, 1 with one. A quiet check shows only its Fehler and
// the verdict, and nothing without a Fehler.
int RunCheck(const std::string& configPath, std::ostream& console,
             const RunEnvironment& environment, bool quiet = false);

}  // namespace velkor
