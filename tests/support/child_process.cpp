/*
 * Runs a program as a forked child under chosen conditions and collects its exit and output.
 * StartChild makes a fresh capture folder, and a pipe when the console is to close early, then
 * forks; ExecChild arranges descriptors, environment, signals, limits and user before execv.
 * WaitChild reads the pipe first, polls for the end until a deadline, then reads the captured
 * files and removes their folder. The Child value carries pid, folder and pipe from one to the
 * other.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

namespace velkor::testing {

namespace {

// A file that does not exist reads as an empty string, which WaitChild relies on when the console
// was closed or a pipe and no stdout file was made.
std::string Drain(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// In the child, between fork and exec: only calls that cannot deadlock.
[[noreturn]] void ExecChild(const std::string& program, const std::filesystem::path& directory,
                            const std::vector<std::string>& arguments, const ChildOptions& options,
                            const std::filesystem::path& capture, int consoleWriter) {
  // A failed setup step leaves with 127, or with 126 when the size limit or the change of user
  // fails, so the parent sees it as an exit status.
  if (chdir(directory.c_str()) != 0) _exit(127);
  if (!freopen((capture / "stderr").c_str(), "wb", stderr)) _exit(127);
  switch (options.console) {
    case Console::kCaptured:
      if (!freopen((capture / "stdout").c_str(), "wb", stdout)) _exit(127);
      break;
    case Console::kClosed:
      close(STDOUT_FILENO);
      break;
    case Console::kPipeClosedAfterLine:
      // dup2 leaves descriptor 1 without the close-on-exec flag, so it outlives execv although the
      // pipe was made with O_CLOEXEC.
      if (dup2(consoleWriter, STDOUT_FILENO) < 0) _exit(127);
      close(consoleWriter);
      break;
  }
  if (!options.stdinFile.empty()) {
    const int in = open(options.stdinFile.c_str(), O_RDONLY);
    if (in < 0 || dup2(in, STDIN_FILENO) < 0) _exit(127);
    close(in);
  }
  if (options.closeStdin) close(STDIN_FILENO);
  if (options.sourceDateEpoch.empty()) {
    unsetenv("SOURCE_DATE_EPOCH");
  } else {
    setenv("SOURCE_DATE_EPOCH", options.sourceDateEpoch.c_str(), 1);
  }
  if (options.temporaryFolder.empty()) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", options.temporaryFolder.c_str(), 1);
  }
  // The test process may ignore signals; the child gets the defaults a shell gives.
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGXFSZ, SIG_DFL);
  // This comes after the defaults, so a listed SIGPIPE ends up ignored. Ignored signals stay
  // ignored across execv.
  for (const int signal : options.ignoredSignals) std::signal(signal, SIG_IGN);
  if (options.largestFile != 0) {
    const struct rlimit largest = {options.largestFile, options.largestFile};
    if (setrlimit(RLIMIT_FSIZE, &largest) != 0) _exit(126);
  }
  if (options.umask) umask(*options.umask);
  if (options.unprivileged && geteuid() == 0) {
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. The folder, capture files and standard input were opened above, still as root.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // execv finds the end of the arguments by this null pointer. The first entry is the program's
  // own path.
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// Reads the console pipe up to its first line end, then leaves it.
std::string ReadFirstLineAndClose(int& pipe) {
  std::string line;
  char c = 0;
  // Reading one byte at a time takes nothing beyond the line end. The loop also stops when the
  // writer is gone, so the line may be empty or lack its end.
  while (line.empty() || line.back() != '\n') {
    if (read(pipe, &c, 1) != 1) break;
    line.push_back(c);
  }
  close(pipe);
  // With -1 here a later WaitChild on the same Child does not read the closed descriptor.
  pipe = -1;
  return line;
}

// The copies of programs made for unprivileged children, removed when the
// test process ends.
struct ReachableCopies {
  std::map<std::string, std::filesystem::path> byProgram;
  ~ReachableCopies() {
    std::error_code ignored;
    for (const auto& [program, copy] : byProgram) {
      std::filesystem::remove_all(copy.parent_path(), ignored);
    }
  }
};

// A copy of `program` that any user may run: the build tree may lie where
// others cannot enter (a checkout in /root or in a folder of mode 0700). It
// is made once per test process, in a fresh folder of mode 0755 under /tmp.
std::string ReachableCopy(const std::string& program) {
  // Destroyed when the test process exits normally. A forked child leaves by execv or _exit, which
  // run no destructors, so it cannot delete the copies its parent still uses.
  static ReachableCopies copies;
  if (const auto found = copies.byProgram.find(program); found != copies.byProgram.end()) {
    return found->second.string();
  }
  std::string pattern = "/tmp/velkor-program-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a folder for a copy of " << program;
    return program;
  }
  const std::filesystem::path copy = std::filesystem::path(pattern) / "velkor";
  std::error_code error;
  std::filesystem::copy_file(program, copy, error);
  // mkdtemp makes the folder with mode 0700, so both the folder and the copy need their modes
  // widened before another user can run the program.
  if (error || chmod(pattern.c_str(), 0755) != 0 || chmod(copy.c_str(), 0755) != 0) {
    ADD_FAILURE() << "cannot copy " << program << " to " << copy;
    return program;
  }
  copies.byProgram.emplace(program, copy);
  return copy.string();
}

}  // namespace

Child StartChild(const std::string& givenProgram, const std::filesystem::path& directory,
                 const std::vector<std::string>& arguments, const ChildOptions& options) {
  Child child;
  // When the tests do not run as root, the option changes nothing and the given program runs as
  // the current user.
  const bool dropsPrivileges = options.unprivileged && geteuid() == 0;
  const std::string program = dropsPrivileges ? ReachableCopy(givenProgram) : givenProgram;
  std::string pattern = (std::filesystem::temp_directory_path() / "velkor-child-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a capture folder";
    // The pid is still -1 here, so WaitChild skips the waiting and returns an end with status from
    // its defaults.
    return child;
  }
  child.capture = pattern;
  // An unprivileged child must be able to write its output there.
  chmod(child.capture.c_str(), 0777);
  int consolePipe[2] = {-1, -1};
  if (options.console == Console::kPipeClosedAfterLine && pipe2(consolePipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "cannot make the console pipe";
  }
  // Text still buffered in stdio would be copied by fork and could be written a second time when
  // the child reopens its streams.
  std::fflush(nullptr);
  child.pid = fork();
  if (child.pid < 0) ADD_FAILURE() << "fork failed";
  if (child.pid == 0) ExecChild(program, directory, arguments, options, child.capture, consolePipe[1]);
  // The parent must drop its write end, or the read in WaitChild would never see the end of the
  // pipe when the child exits without printing a line.
  if (consolePipe[1] >= 0) close(consolePipe[1]);
  child.consolePipe = consolePipe[0];
  return child;
}

ChildEnd WaitChild(Child& child, int timeoutSeconds) {
  ChildEnd end;
  if (child.consolePipe >= 0) end.result.output = ReadFirstLineAndClose(child.consolePipe);
  if (child.pid > 0) {
    // Not a measure of speed: a run that hangs must not hang the tests.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // With WNOHANG, waitpid returns 0 as long as the child runs. After SIGKILL the blocking call
    // collects it, so no zombie stays behind.
    while (waitpid(child.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child.pid, SIGKILL);
        end.killedAfterTimeout = true;
        waitpid(child.pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An exit with 3 gives status 3 and signal 0; a death by SIGKILL from elsewhere gives status
    // -1 and signal 9. After the timeout, signal stays 0 and killedAfterTimeout tells the cause.
    end.result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) && !end.killedAfterTimeout ? WTERMSIG(status) : 0;
  }
  if (end.result.output.empty()) end.result.output = Drain(child.capture / "stdout");
  end.result.errors = Drain(child.capture / "stderr");
  std::error_code ignored;
  std::filesystem::remove_all(child.capture, ignored);
  // The pid has been collected and the system may reuse it, so it must not be waited for or killed
  // again.
  child.pid = -1;
  return end;
}

ChildEnd RunChildProgram(const std::string& program, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments, const ChildOptions& options) {
  Child child = StartChild(program, directory, arguments, options);
  return WaitChild(child, options.timeoutSeconds);
}

}  // namespace velkor::testing
