#include "app/command_line.h"

#include <string_view>

#include "app/usage.h"

namespace velkor {

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == kHelpOption || argument == kShortHelpOption) {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (argument == kVersionOption || argument == kShortVersionOption) {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    if (argument == kCheckOption) {
      line.action = CommandLine::Action::kCheck;
    } else if (argument == kQuietOption || argument == kShortQuietOption) {
      line.quiet = true;
    } else {
      line.configPath = argument;
      break;
    }
  }
  return line;
}

}  // namespace velkor
