/*
 * Checks how LockOutputFolders waits for a folder that another holder has locked, and what it
 * reports meanwhile. The holder is simulated in the same process through a descriptor of its own,
 * so the process number in messages and lock file is the test's own. Shortened waits let the limit
 * pass in one test and the holder let go in another. The result has one entry per requested
 * folder, while OutputLocks keeps the locks until it is destroyed.
 */
#include "app/output_locks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ReadFile;
using testing::TempDir;

// The lock of `folder` as another run of the same user holds it.
struct OtherRun {
  FolderLock lock;
  explicit OtherRun(const fs::path& folder) {
    lock.folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat found {};
    EXPECT_EQ(TryFolderLock(lock, found), LockTry::kTaken);
  }
};

// A wait of 30 minutes as the messages give it, shortened for the test.
LockWait ShortWait(std::chrono::milliseconds limit) {
  // The messages keep speaking of 30 minutes and of one minute, while the real wait ends after
  // `limit` and the notice comes after 150 ms.
  LockWait wait = LockWaitOf(30);
  wait.limit = limit;
  wait.notice = 150ms;
  return wait;
}

TEST(OutputLocks, WaitThatLastsIsNamedAndEnds) {
  TempDir dir;
  const std::string pid = std::to_string(getpid());
  OtherRun other(dir.path);
  const int folder = open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::ostringstream problems;
  std::ostringstream progress;
  OutputLocks locks;

  // The holder never lets go, so all three stages occur: the progress line, the notice after 150
  // ms and the error after 600 ms.
  const std::vector<bool> writable = LockOutputFolders({{folder, "www"}}, ShortWait(600ms),
                                                       RunConsole(problems, progress), locks);

  EXPECT_EQ(writable, std::vector<bool>{false});
  EXPECT_EQ(progress.str(), "Warte auf einen anderen Lauf in www ...\n");
  EXPECT_EQ(problems.str(),
            "Warte seit einer Minute auf einen anderen Lauf in www (Prozess " + pid +
                "), hoechstens 30 Minuten ...\n"
                "Err: Ein anderer Lauf (Prozess " + pid +
                ") schreibt nach 30 Minuten Warten noch in www; dort wird nichts geschrieben !?!\n");
  EXPECT_TRUE(locks.held.empty());
  EXPECT_TRUE(fs::exists(dir.path / ".velkor-sperre")) << "the other run's lock file went";
  close(folder);
}

TEST(OutputLocks, LockIsTakenOnceTheOtherRunLetsGo) {
  TempDir dir;
  auto other = std::make_unique<OtherRun>(dir.path);
  const int folder = open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::ostringstream problems;
  std::ostringstream progress;
  std::thread letGo([&] {
    // 300 ms is longer than the 150 ms notice, so that message must appear, and far below the 20 s
    // limit, so the lock is still obtained.
    std::this_thread::sleep_for(300ms);
    other.reset();
  });
  {
    OutputLocks locks;
    // One folder is requested under two names: both count as writable, but only one lock is held
    // and one wait reported.
    const std::vector<bool> writable = LockOutputFolders(
        {{folder, "www"}, {folder, "www/"}}, ShortWait(20s), RunConsole(problems, progress), locks);
    // Joined before the first ASSERT, because returning with a joinable thread would terminate the
    // program.
    letGo.join();

    EXPECT_EQ(writable, (std::vector<bool>{true, true}));
    EXPECT_EQ(progress.str(), "Warte auf einen anderen Lauf in www ...\n");
    EXPECT_EQ(problems.str().rfind("Warte seit einer Minute auf einen anderen Lauf in www", 0),
              0u);
    ASSERT_EQ(locks.held.size(), 1u);
    EXPECT_EQ(ReadFile(dir.path / ".velkor-sperre"), std::to_string(getpid()) + "\n");
    struct stat info {};
    ASSERT_EQ(stat((dir.path / ".velkor-sperre").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
  }
  EXPECT_FALSE(fs::exists(dir.path / ".velkor-sperre")) << "the lock file stayed";
  close(folder);
}

// A folder that takes no lock file (here one of the kernel's) is written
// without a lock, as it always was.
TEST(OutputLocks, FolderWithoutRoomForALockFileIsWrittenWithoutOne) {
  const int folder = open("/proc/self", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  std::ostringstream console;
  OutputLocks locks;
  EXPECT_EQ(LockOutputFolders({{folder, "/proc/self"}}, ShortWait(1s), RunConsole(console), locks),
            std::vector<bool>{true});
  EXPECT_EQ(console.str(), "");
  EXPECT_TRUE(locks.held.empty());
  close(folder);
}

}  // namespace
}  // namespace velkor
