#pragma once

#include <string>

namespace velkor {

// What the command line asks for. The leading arguments that are options
// (--check, -q or --quiet, and --help, -h, --version or -V, which end the
// options) may come in any order; the first other argument is the
// configuration path, even one that begins with a dash, and any later one
// is ignored.
struct CommandLine {
  enum class Action { kRun, kCheck, kHelp, kVersion };
  Action action = Action::kRun;
  bool quiet = false;
  std::string configPath = "VELKOR.CFG";
};

CommandLine ParseCommandLine(int argc, const char* const argv[]);

}  // namespace velkor
