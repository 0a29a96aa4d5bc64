#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor::testing {

// Where a child's standard output goes.
enum class Console {
  kCaptured,              // a file, read when the child ends
  kClosed,                // descriptor 1 closed, as by `>&-`
  kPipeClosedAfterLine,   // a pipe whose reader leaves after the first line
};

// How a program is started besides its folder and arguments.
struct ChildOptions {
  std::string sourceDateEpoch;           // set when not empty, else removed
  std::uintmax_t largestFile = 0;        // RLIMIT_FSIZE, as `ulimit -f` sets it; 0 for none
  std::optional<mode_t> umask;           // the child's file mode mask
  bool unprivileged = false;             // run as nobody when the tests run as root, from a
                                         // copy of the program that nobody can reach
  Console console = Console::kCaptured;
  bool closeStdin = false;               // descriptor 0 closed, as by `<&-`
  std::filesystem::path stdinFile;       // standard input from this file, when set
  std::string temporaryFolder;           // TMPDIR, set when not empty, else removed
  std::vector<int> ignoredSignals;       // ignored as by nohup; the others get their defaults
  int timeoutSeconds = 60;               // a child still running then is killed
};

// A program started in the background; its output goes to files.
struct Child {
  pid_t pid = -1;
  std::filesystem::path capture;  // folder of its stdout and stderr
  int consolePipe = -1;           // read end, for Console::kPipeClosedAfterLine
};

struct ChildEnd {
  ProcessResult result;  // with Console::kPipeClosedAfterLine, output is the first line
  int signal = 0;        // the signal that ended it, or 0 when it exited
  bool killedAfterTimeout = false;
};

Child StartChild(const std::string& program, const std::filesystem::path& directory,
                 const std::vector<std::string>& arguments, const ChildOptions& options);

// Waits for the child's end and collects its output; removes the capture.
ChildEnd WaitChild(Child& child, int timeoutSeconds = 60);

ChildEnd RunChildProgram(const std::string& program, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments, const ChildOptions& options);

// The uid and gid of "nobody", which unprivileged children run as.
inline constexpr uid_t kNobody = 65534;

}  // namespace velkor::testing
