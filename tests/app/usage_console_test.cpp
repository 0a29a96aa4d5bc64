// The options and the console as a terminal user sees it.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/test_support.h"

namespace velkor {
namespace {

using testing::RunProgram;
using testing::TempDir;
using testing::VelkorBinary;

TEST(Options, HelpAndVersion) {
  TempDir dir;
  testing::ProcessResult run = RunProgram(VelkorBinary(), dir.path, {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "Velkor 1.03\n");

  run = RunProgram(VelkorBinary(), dir.path, {"--help", "ignored"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.rfind("Velkor V 1.03 - Filelistgenerator fuer Maximus CBCS 2.0x\n", 0), 0u);
  EXPECT_NE(run.output.find("Aufruf: velkor [KONFIGURATIONSDATEI]"), std::string::npos);
  for (unsigned char c : run.output) EXPECT_LT(c, 0x80);  // plain ASCII spellings

  // Any other first argument is a configuration path, as always.
  run = RunProgram(VelkorBinary(), dir.path, {"-h"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Err: Ich kann die Datei -h nicht oeffnen !?!\n"), std::string::npos);
  run = RunProgram(VelkorBinary(), dir.path, {"VELKOR.CFG", "--version"});
  EXPECT_EQ(run.status, 1);
}

// Runs velkor on a pseudo-terminal and gives what the terminal received.
std::string RunOnTerminal(const TempDir& dir, const char* locale) {
  std::fflush(nullptr);
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child < 0) {
    ADD_FAILURE() << "forkpty failed";
    return {};
  }
  if (child == 0) {
    if (chdir(dir.path.c_str()) != 0) _exit(127);
    setenv("LC_ALL", locale, 1);
    const std::string program = VelkorBinary();
    execl(program.c_str(), program.c_str(), "NONE.CFG", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string received;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    received.append(buffer, static_cast<std::size_t>(got));
  }
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  return received;
}

TEST(Console, Utf8TerminalSeesUtf8AndAPipeSeesTheBytes) {
  TempDir dir;
  // The terminal turns each line end into CR LF on its own.
  EXPECT_EQ(RunOnTerminal(dir, "C.UTF-8").substr(0, 13), " \xE2\x96\xA0 Velkor V");
  EXPECT_EQ(RunOnTerminal(dir, "C").substr(0, 11), " \xFE Velkor V");
  EXPECT_EQ(RunProgram(VelkorBinary(), dir.path, {"NONE.CFG"}).output.substr(0, 11),
            " \xFE Velkor V");
}

}  // namespace
}  // namespace velkor
