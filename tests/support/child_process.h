#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor::testing {

// How a program is started besides its folder and arguments.
struct ChildOptions {
  std::string sourceDateEpoch;           // set when not empty, else removed
  std::uintmax_t largestFile = 0;        // RLIMIT_FSIZE, as `ulimit -f` sets it; 0 for none
  std::optional<mode_t> umask;           // the child's file mode mask
  bool unprivileged = false;             // run as nobody when the tests run as root
};

// A program started in the background; its output goes to files.
struct Child {
  pid_t pid = -1;
  std::filesystem::path capture;  // folder of its stdout and stderr
};

struct ChildEnd {
  ProcessResult result;
  int signal = 0;  // the signal that ended it, or 0 when it exited
};

Child StartChild(const std::string& program, const std::filesystem::path& directory,
                 const std::vector<std::string>& arguments, const ChildOptions& options);

// Waits for the child's end and collects its output; removes the capture.
ChildEnd WaitChild(Child& child);

ChildEnd RunChildProgram(const std::string& program, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments, const ChildOptions& options);

// The uid and gid of "nobody", which unprivileged children run as.
inline constexpr uid_t kNobody = 65534;

}  // namespace velkor::testing
