/*
 * Runs ParseCommandLine over two tables of argument words. The first checks the action, the quiet
 * flag and the configuration path that one call returns, the second how a word that is no option
 * is reported and which real option is offered for it. Each case builds its own argv with a
 * program name in front, so no case depends on another.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OptionsStandAnywhere) {
  struct Case {
    std::vector<const char*> arguments;  // after the program's name
    Action action;
    // Holds what was read before the reading stopped: "-q -h" gives true, "--help -q" gives false.
    bool quiet;
    // The first plain word, or VELKOR.CFG if none was read. In "--check -V V.CFG" the -V stops the
    // reading before the path, so the default stays.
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
      // Options after the path count as well; "--" ends them.
      {{"V.CFG", "-q", "--check"}, Action::kCheck, true, "V.CFG"},
      {{"V.CFG", "W.CFG", "-q"}, Action::kRun, true, "V.CFG"},
      {{"--", "-x", "-q"}, Action::kRun, false, "-x"},
      {{"-q", "--", "--check"}, Action::kRun, true, "--check"},
      {{"-"}, Action::kRun, false, "-"},
      {{"--check", "--check"}, Action::kCheck, false, "VELKOR.CFG"},
      // Joined short options, and long ones shortened while unique.
      {{"-qq", "V.CFG"}, Action::kRun, true, "V.CFG"},
      {{"--ch", "--q"}, Action::kCheck, true, "VELKOR.CFG"},
      // --help and --version end the reading.
      {{"--help", "-q"}, Action::kHelp, false, "VELKOR.CFG"},
      {{"-q", "-h"}, Action::kHelp, true, "VELKOR.CFG"},
      {{"-qV"}, Action::kVersion, true, "VELKOR.CFG"},
      {{"--check", "-V", "V.CFG"}, Action::kVersion, false, "VELKOR.CFG"},
      {{"V.CFG", "--version"}, Action::kVersion, false, "V.CFG"},
      // A word with a dash that is no option.
      {{"-x", "-q"}, Action::kUsageError, false, "VELKOR.CFG"},
      {{"--chek", "V.CFG"}, Action::kUsageError, false, "VELKOR.CFG"},
      {{"-", "--"}, Action::kRun, false, "-"},
  };
  for (const Case& c : cases) {
    // With no arguments argc is still 1.
    std::vector<const char*> argv = {"velkor"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // front() on an empty vector is undefined, hence the test for empty.
    SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments.front());
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.quiet, c.quiet);
    EXPECT_EQ(line.configPath, c.configPath);
  }
}

TEST(CommandLine, AnUnknownOptionNamesTheOneProbablyMeant) {
  struct Case {
    const char* word;
    // Only the faulty letter of a joined word: "-qx" reports "-x", since q is an option.
    std::string unknown;
    // Empty when no option is close enough, as for --frobnicate.
    std::string meant;
  };
  const std::vector<Case> cases = {
      {"--chek", "--chek", "--check"},   {"-check", "-check", "--check"},
      {"--quite", "--quite", "--quiet"}, {"--verison", "--verison", "--version"},
      {"-Q", "-Q", "-q"},                {"-qx", "-x", ""},
      {"--frobnicate", "--frobnicate", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // The count of 3 passed below must match this array.
    const char* argv[] = {"velkor", c.word, "V.CFG"};
    const CommandLine line = ParseCommandLine(3, argv);
    EXPECT_EQ(line.action, Action::kUsageError);
    EXPECT_EQ(line.unknownOption, c.unknown);
    EXPECT_EQ(line.meantOption, c.meant);
  }
}

}  // namespace
}  // namespace velkor
