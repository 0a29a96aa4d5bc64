#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OptionsComeBeforeTheConfigurationPath) {
  struct Case {
    std::vector<const char*> arguments;  // after the program's name
    Action action;
    bool quiet;
    std::string configPath;
  };
  const std::vector<Case> cases = {
      {{}, Action::kRun, false, "VELKOR.CFG"},
      {{"V.CFG"}, Action::kRun, false, "V.CFG"},
      {{"-q"}, Action::kRun, true, "VELKOR.CFG"},
      {{"--quiet", "V.CFG"}, Action::kRun, true, "V.CFG"},
      {{"--check"}, Action::kCheck, false, "VELKOR.CFG"},
      {{"--check", "-q", "V.CFG"}, Action::kCheck, true, "V.CFG"},
      {{"-q", "--check", "V.CFG"}, Action::kCheck, true, "V.CFG"},
      {{"-q", "-q", "V.CFG"}, Action::kRun, true, "V.CFG"},
      // After the path nothing counts; a path may begin with a dash.
      {{"V.CFG", "-q", "--check"}, Action::kRun, false, "V.CFG"},
      {{"-x", "-q"}, Action::kRun, false, "-x"},
      {{"-Q"}, Action::kRun, false, "-Q"},
      {{"--check", "--check"}, Action::kCheck, false, "VELKOR.CFG"},
      // --help and --version end the options.
      {{"--help", "-q"}, Action::kHelp, false, "VELKOR.CFG"},
      {{"-q", "-h"}, Action::kHelp, true, "VELKOR.CFG"},
      {{"--check", "-V", "V.CFG"}, Action::kVersion, false, "VELKOR.CFG"},
      {{"V.CFG", "--version"}, Action::kRun, false, "V.CFG"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"velkor"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments.front());
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.quiet, c.quiet);
    EXPECT_EQ(line.configPath, c.configPath);
  }
}

}  // namespace
}  // namespace velkor
