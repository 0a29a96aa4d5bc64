// A run leaves no debris: a signal that ends it removes its temporary files
// first, what a killed run (SIGKILL) left is removed by the next run, and two
// runs at once never remove each other's files: the second one waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/folder_snapshot.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ChildOptions;
using testing::ReadFile;
using testing::TemporaryFiles;
using testing::TempDir;
using testing::WriteFile;

constexpr char kOldMainList[] = "alte Liste\r\n";
constexpr char kOldNewList[] = "alte neue Liste\r\n";
constexpr char kConfig[] =
    "AreaDat AREA.DAT\nFlistname L.TXT\nNeuFlistname N.TXT\nFlistheader FIFO\nHtmlOrdner www\nHtmlSuche aus\n";

void WriteBoard(const fs::path& root, const std::string& config = kConfig) {
  ASSERT_EQ(board::BuildBoard(end_to_end::kTwoAreaBoard, root, end_to_end::Today()), "");
  WriteFile(root / "L.TXT", kOldMainList);
  WriteFile(root / "N.TXT", kOldNewList);
  WriteFile(root / "V.CFG", config);
}

ChildOptions Options() {
  ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  return options;
}

void WaitFor(const std::function<bool()>& done) {
  for (int wait = 0; wait < 1000 && !done(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Starts a run that waits at its header, a FIFO, with every temporary file
// made: the two lists' and the index's. The new files wait in a spool
// without a name, and the manifest is written anew just before: its own
// temporary file is gone then.
testing::Child StartHeldRun(const fs::path& root, const ChildOptions& options = Options()) {
  if (!fs::exists(root / "FIFO")) {
    EXPECT_EQ(mkfifo((root / "FIFO").c_str(), 0600), 0);
  }
  testing::Child child = testing::StartChild(testing::VelkorBinary(), root, {"V.CFG"}, options);
  WaitFor([&] {
    return fs::exists(root / "www/.velkor-seiten") && TemporaryFiles(root).size() == 3;
  });
  EXPECT_EQ(TemporaryFiles(root).size(), 3u);
  return child;
}

// Gives the header to the run that reads it; fails, instead of waiting for
// ever, when no run comes to read it.
void FeedHeader(const fs::path& root) {
  int writer = -1;
  WaitFor([&] {
    writer = open((root / "FIFO").c_str(), O_WRONLY | O_NONBLOCK);
    return writer >= 0;
  });
  ASSERT_GE(writer, 0) << "no run reads the header";
  EXPECT_EQ(write(writer, "Kopf\n", 5), 5);
  close(writer);
}

std::vector<int> SignalsThatEndARun() {
  std::vector<int> signals = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGALRM, SIGUSR1,
                              SIGUSR2,   SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGXCPU,
                              SIGSYS,    SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
#ifndef __SANITIZE_ADDRESS__
  for (const int signal : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP}) signals.push_back(signal);
#endif
  return signals;
}

TEST(RunDebris, EverySignalThatEndsARunRemovesItsTemporaryFiles) {
  // The signals that dump core need not write one here.
  const struct rlimit noCore = {0, 0};
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCore), 0);
  for (const int signal : SignalsThatEndARun()) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    WriteBoard(dir.path);
    testing::Child child = StartHeldRun(dir.path);
    kill(child.pid, signal);
    const testing::ChildEnd end = testing::WaitChild(child);

    EXPECT_EQ(end.signal, signal);
    EXPECT_EQ(ReadFile(dir.path / "L.TXT"), kOldMainList);
    EXPECT_EQ(ReadFile(dir.path / "N.TXT"), kOldNewList);
    EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
  }
}

// nohup: a signal the caller ignores does not end the run.
TEST(RunDebris, SignalTheCallerIgnoresStaysIgnored) {
  TempDir dir;
  WriteBoard(dir.path);
  ChildOptions options = Options();
  options.ignoredSignals = {SIGHUP, SIGUSR1};
  testing::Child child = StartHeldRun(dir.path, options);
  kill(child.pid, SIGHUP);
  kill(child.pid, SIGUSR1);
  FeedHeader(dir.path);
  const testing::ChildEnd end = testing::WaitChild(child);

  EXPECT_EQ(end.signal, 0);
  EXPECT_EQ(end.result.status, 0);
  EXPECT_EQ(ReadFile(dir.path / "L.TXT").substr(0, 6), "Kopf\r\n");
  EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
}

// What a complete run writes in the folder of the board.
constexpr const char* kWritten[] = {"L.TXT",          "N.TXT",        "www/.velkor-seiten", "www/.velkor-nacht",
                                    "www/index.html", "www/neu.html", "www/up.html", "www/alle.html",
                                    "www/zwei.html"};

// SIGKILL cannot be caught: its debris stays until the next run, which
// removes it before it writes, and nothing else of the folders.
TEST(RunDebris, NextRunRemovesWhatAKilledRunLeft) {
  TempDir dir;
  WriteBoard(dir.path);
  testing::Child child = StartHeldRun(dir.path);
  kill(child.pid, SIGKILL);
  EXPECT_EQ(testing::WaitChild(child).signal, SIGKILL);
  ASSERT_EQ(TemporaryFiles(dir.path).size(), 3u);

  // Files of the sysop's that look alike stay.
  WriteFile(dir.path / "draussen.txt", "bleibt");
  WriteFile(dir.path / ".L.TXT.Ab3dE9", "des Sysops");
  WriteFile(dir.path / ".velkor-tmp.ANDERE.TXT.Ab3dE9", "eine andere Liste");
  fs::create_symlink("draussen.txt", dir.path / ".velkor-tmp.L.TXT.Link00");
  fs::create_directory(dir.path / "www" / ".velkor-tmp.x.html.Dir000");
  std::map<std::string, testing::FileState> expected = testing::Snapshot(dir.path);
  for (const char* name : kWritten) {
    expected.erase(name);
  }
  // So are the lock files of its folders.
  std::erase_if(expected, [](const auto& entry) {
    const std::string name = fs::path(entry.first).filename().string();
    return entry.second.type == fs::file_type::regular &&
           ((name.starts_with(".velkor-tmp.") && name != ".velkor-tmp.ANDERE.TXT.Ab3dE9") ||
            name == ".velkor-sperre");
  });
  fs::remove(dir.path / "FIFO");
  WriteFile(dir.path / "FIFO", "Kopf\n");

  const testing::ChildEnd end =
      testing::RunChildProgram(testing::VelkorBinary(), dir.path, {"V.CFG"}, Options());

  EXPECT_EQ(end.result.status, 0);
  std::map<std::string, testing::FileState> after = testing::Snapshot(dir.path);
  for (const char* name : kWritten) {
    EXPECT_EQ(after.erase(name), 1u) << name;
  }
  expected.erase("FIFO");
  after.erase("FIFO");
  EXPECT_TRUE(after == expected) << "a file of the sysop's changed, or debris stayed";
  std::vector<std::string> left = TemporaryFiles(dir.path);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".velkor-tmp.ANDERE.TXT.Ab3dE9", ".velkor-tmp.L.TXT.Link00",
                                            ".velkor-tmp.x.html.Dir000"}));
}

std::string ConsoleSoFar(const testing::Child& child) {
  return fs::exists(child.capture / "stdout") ? ReadFile(child.capture / "stdout") : "";
}

// A second run of the same configuration waits for the first one, says so,
// and removes none of its files; then both complete.
TEST(RunDebris, SecondRunAtOnceWaitsAndRemovesNothingOfTheFirst) {
  TempDir dir;
  WriteBoard(dir.path, "AreaDat AREA.DAT\nFlistname L.TXT\nNeuFlistname N.TXT\nFlistheader FIFO\n");
  ASSERT_EQ(mkfifo((dir.path / "FIFO").c_str(), 0600), 0);
  testing::Child first = testing::StartChild(testing::VelkorBinary(), dir.path, {"V.CFG"}, Options());
  WaitFor([&] { return TemporaryFiles(dir.path).size() >= 2; });
  const std::vector<std::string> firstFiles = TemporaryFiles(dir.path);
  ASSERT_EQ(firstFiles.size(), 2u);

  testing::Child second = testing::StartChild(testing::VelkorBinary(), dir.path, {"V.CFG"}, Options());
  const std::string waiting = "Warte auf einen anderen Lauf in . ...\n";
  WaitFor([&] { return ConsoleSoFar(second).find(waiting) != std::string::npos; });
  EXPECT_EQ(ConsoleSoFar(second), end_to_end::ConsoleBanner("V.CFG") + waiting);
  EXPECT_EQ(TemporaryFiles(dir.path), firstFiles);

  FeedHeader(dir.path);
  const testing::ChildEnd firstEnd = testing::WaitChild(first);
  FeedHeader(dir.path);
  const testing::ChildEnd secondEnd = testing::WaitChild(second);

  const std::string areas = "Bearbeite ... Uploads\nBearbeite ... Zweite\n";
  EXPECT_EQ(firstEnd.result.output, end_to_end::ConsoleBanner("V.CFG") + areas + "\nThat's all folks!\n");
  EXPECT_EQ(firstEnd.result.status, 0);
  EXPECT_EQ(secondEnd.result.output,
            end_to_end::ConsoleBanner("V.CFG") + waiting + areas + "\nThat's all folks!\n");
  EXPECT_EQ(secondEnd.result.status, 0);
  EXPECT_EQ(ReadFile(dir.path / "L.TXT").substr(0, 6), "Kopf\r\n");
  EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
}

// True when `pid` has a folder's lock file open, which a run holds only
// while it tries for the lock: the first run holds the lock meanwhile.
bool WaitsForALock(pid_t pid) {
  std::error_code error;
  for (const fs::directory_entry& fd :
       fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    if (fs::read_symlink(fd.path(), error).filename() == ".velkor-sperre") return true;
  }
  return false;
}

// Waiting is progress: a quiet second run waits without a word, and both
// runs complete.
TEST(RunDebris, QuietSecondRunWaitsWithoutAWord) {
  TempDir dir;
  WriteBoard(dir.path, "AreaDat AREA.DAT\nFlistname L.TXT\nFlistheader FIFO\n");
  ASSERT_EQ(mkfifo((dir.path / "FIFO").c_str(), 0600), 0);
  testing::Child first = testing::StartChild(testing::VelkorBinary(), dir.path, {"V.CFG"}, Options());
  WaitFor([&] { return !TemporaryFiles(dir.path).empty(); });
  testing::Child second =
      testing::StartChild(testing::VelkorBinary(), dir.path, {"-q", "V.CFG"}, Options());
  WaitFor([&] { return WaitsForALock(second.pid); });
  EXPECT_TRUE(WaitsForALock(second.pid));

  FeedHeader(dir.path);
  EXPECT_EQ(testing::WaitChild(first).result.status, 0);
  FeedHeader(dir.path);
  const testing::ChildEnd secondEnd = testing::WaitChild(second);
  EXPECT_EQ(secondEnd.result.output, "");
  EXPECT_EQ(secondEnd.result.status, 0);
  EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
}

}  // namespace
}  // namespace velkor
