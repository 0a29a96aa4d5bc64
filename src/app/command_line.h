#pragma once

#include <string>

namespace velkor {

// What the command line asks for. Options may stand anywhere, before or
// after the configuration path, as GNU programs take them: --check, -q or
// --quiet, --help or -h and --version or -V (the first of these two ends the
// reading); short options may be joined (-qV), and a long one may be
// shortened as long as it stays unique (--che). "--" ends the options, so
// that a path may begin with a dash; "-" alone is a path. The first path is
// the configuration; any later one is ignored. A word that begins with a
// dash and is no option is a usage error.
struct CommandLine {
  enum class Action { kRun, kCheck, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  bool quiet = false;
  std::string configPath = "VELKOR.CFG";
  std::string unknownOption;  // the word that is no option, for kUsageError
  std::string meantOption;    // the option it probably means, or empty
};

CommandLine ParseCommandLine(int argc, const char* const argv[]);

}  // namespace velkor
