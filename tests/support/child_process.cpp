#include "support/child_process.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace velkor::testing {

namespace {

std::string Drain(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// In the child, between fork and exec: only calls that cannot deadlock.
[[noreturn]] void ExecChild(const std::string& program, const std::filesystem::path& directory,
                            const std::vector<std::string>& arguments, const ChildOptions& options,
                            const std::filesystem::path& capture) {
  if (chdir(directory.c_str()) != 0) _exit(127);
  if (!freopen((capture / "stdout").c_str(), "wb", stdout) ||
      !freopen((capture / "stderr").c_str(), "wb", stderr)) {
    _exit(127);
  }
  if (options.sourceDateEpoch.empty()) {
    unsetenv("SOURCE_DATE_EPOCH");
  } else {
    setenv("SOURCE_DATE_EPOCH", options.sourceDateEpoch.c_str(), 1);
  }
  if (options.largestFile != 0) {
    const struct rlimit largest = {options.largestFile, options.largestFile};
    if (setrlimit(RLIMIT_FSIZE, &largest) != 0) _exit(126);
  }
  if (options.umask) umask(*options.umask);
  if (options.unprivileged && geteuid() == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

Child StartChild(const std::string& program, const std::filesystem::path& directory,
                 const std::vector<std::string>& arguments, const ChildOptions& options) {
  Child child;
  std::string pattern = (std::filesystem::temp_directory_path() / "velkor-child-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a capture folder";
    return child;
  }
  child.capture = pattern;
  // An unprivileged child must be able to write its output there.
  chmod(child.capture.c_str(), 0777);
  std::fflush(nullptr);
  child.pid = fork();
  if (child.pid < 0) ADD_FAILURE() << "fork failed";
  if (child.pid == 0) ExecChild(program, directory, arguments, options, child.capture);
  return child;
}

ChildEnd WaitChild(Child& child) {
  ChildEnd end;
  if (child.pid > 0) {
    int status = 0;
    waitpid(child.pid, &status, 0);
    end.result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  end.result.output = Drain(child.capture / "stdout");
  end.result.errors = Drain(child.capture / "stderr");
  std::error_code ignored;
  std::filesystem::remove_all(child.capture, ignored);
  child.pid = -1;
  return end;
}

ChildEnd RunChildProgram(const std::string& program, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments, const ChildOptions& options) {
  Child child = StartChild(program, directory, arguments, options);
  return WaitChild(child);
}

}  // namespace velkor::testing
