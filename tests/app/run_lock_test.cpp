// The lock a run takes on each folder it writes into: nobody else can take
// or fake it, and a wait for a genuine other run ends. A run that gives up
// on a folder names it and the holder it knows of, writes nothing there,
// writes the other outputs and ends with status 1, also under -q.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/folder_snapshot.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr char kOldList[] = "alte Liste\r\n";

// The board in `root`, open to all, with the main list beside it and the
// site in www/.
void WriteBoard(const fs::path& root, const std::string& extraLines = "") {
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  ASSERT_EQ(board::BuildBoard(end_to_end::kTwoAreaBoard, root, end_to_end::Today()), "");
  WriteFile(root / "L.TXT", kOldList);
  fs::create_directory(root / "www");
  WriteFile(root / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\nHtmlOrdner www\n" + extraLines);
}

testing::ChildEnd RunQuietly(const fs::path& root, const std::vector<std::string>& arguments) {
  testing::ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  options.timeoutSeconds = 20;
  return testing::RunChildProgram(testing::VelkorBinary(), root, arguments, options);
}

// A process of nobody's that holds a lock (flock) on the folder, as any user
// who may read a folder can; it ends with the test.
struct NobodysFolderLock {
  pid_t pid = -1;
  explicit NobodysFolderLock(const fs::path& folder) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(ready[0]);
      if (setgroups(0, nullptr) != 0 || setgid(testing::kNobody) != 0 ||
          setuid(testing::kNobody) != 0) {
        _exit(1);
      }
      const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      if (write(ready[1], "x", 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char c = 0;
    if (read(ready[0], &c, 1) != 1) ADD_FAILURE() << "nobody could not lock " << folder;
    close(ready[0]);
  }
  ~NobodysFolderLock() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

// Another user who may read the folders takes the lock that runs used to
// take on them: the run does not notice, and writes everything.
TEST(RunLock, NobodyElseCanHoldIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
  TempDir dir;
  WriteBoard(dir.path);
  NobodysFolderLock site(dir.path / "www");
  NobodysFolderLock lists(dir.path);

  const testing::ChildEnd end = RunQuietly(dir.path, {"-q", "V.CFG"});

  EXPECT_FALSE(end.killedAfterTimeout);
  EXPECT_EQ(end.result.output, "");
  EXPECT_EQ(end.result.status, 0);
  EXPECT_NE(ReadFile(dir.path / "L.TXT"), kOldList);
  EXPECT_TRUE(fs::exists(dir.path / "www/index.html"));
  EXPECT_FALSE(fs::exists(dir.path / ".velkor-sperre"));
  EXPECT_FALSE(fs::exists(dir.path / "www/.velkor-sperre"));
}

// A lock file that is not the run's own is no lock of its own: the folder is
// named with why, and nothing is written there.
TEST(RunLock, NobodyElseCanFakeIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> plant;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"nobody's file",
       [](const fs::path& lock) {
         WriteFile(lock, "");
         ASSERT_EQ(chown(lock.c_str(), testing::kNobody, testing::kNobody), 0);
       },
       "gehoert nobody"},
      {"a link", [](const fs::path& lock) { fs::create_symlink("../L.TXT", lock); },
       "ist ein Link"},
      {"a FIFO", [](const fs::path& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); },
       "ist keine gewoehnliche Datei"},
      {"a second name",
       [](const fs::path& lock) { fs::create_hard_link(lock.parent_path() / "../V.CFG", lock); },
       "hat 2 Namen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBoard(dir.path);
    ASSERT_EQ(chmod((dir.path / "www").c_str(), 0777), 0);
    c.plant(dir.path / "www/.velkor-sperre");
    const std::map<std::string, testing::FileState> site = testing::Snapshot(dir.path / "www");

    const testing::ProcessResult check = RunQuietly(dir.path, {"--check", "-q", "V.CFG"}).result;
    const testing::ChildEnd run = RunQuietly(dir.path, {"-q", "V.CFG"});

    EXPECT_EQ(check.output, "V.CFG:3: Fehler: die Sperrdatei www/.velkor-sperre " + c.why +
                                ": in www schreibt der Lauf nichts und endet mit "
                                "Rueckgabewert 1\n"
                                "1 Fehler, 1 Hinweis: der Lauf wuerde mit Rueckgabewert 1 enden.\n");
    EXPECT_FALSE(run.killedAfterTimeout);
    EXPECT_EQ(run.result.output, "Err: Die Sperrdatei www/.velkor-sperre " + c.why +
                                     "; in www wird nichts geschrieben !?!\n");
    EXPECT_EQ(run.result.status, 1);
    EXPECT_NE(ReadFile(dir.path / "L.TXT"), kOldList);
    EXPECT_TRUE(testing::Snapshot(dir.path / "www") == site) << "something changed in www";
  }
}

// A genuine other run, whose lock file the test holds as that run would:
// with WarteMinuten 0 the run does not wait, names the folder and the
// holder, writes nothing there and ends with 1; -q shows it too.
TEST(RunLock, WaitForAnotherRunEnds) {
  TempDir dir;
  WriteBoard(dir.path, "WarteMinuten 0\n");
  const fs::path lockPath = dir.path / "www/.velkor-sperre";
  const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  const std::string holder = std::to_string(getpid());
  ASSERT_EQ(write(lock, (holder + "\n").data(), holder.size() + 1),
            static_cast<ssize_t>(holder.size() + 1));
  const std::map<std::string, testing::FileState> site = testing::Snapshot(dir.path / "www");

  const testing::ChildEnd quiet = RunQuietly(dir.path, {"-q", "V.CFG"});
  WriteFile(dir.path / "L.TXT", kOldList);
  const testing::ChildEnd loud = RunQuietly(dir.path, {"V.CFG"});
  close(lock);

  const std::string line = "Err: Ein anderer Lauf (Prozess " + holder +
                           ") schreibt nach 0 Minuten Warten noch in www; dort wird nichts "
                           "geschrieben !?!\n";
  EXPECT_EQ(quiet.result.output, line);
  EXPECT_EQ(quiet.result.status, 1);
  EXPECT_EQ(loud.result.output, end_to_end::ConsoleBanner("V.CFG") + line +
                                    "Bearbeite ... Uploads\nBearbeite ... Zweite\n");
  EXPECT_EQ(loud.result.status, 1);
  EXPECT_NE(ReadFile(dir.path / "L.TXT"), kOldList);
  EXPECT_TRUE(testing::Snapshot(dir.path / "www") == site) << "something changed in www";
  EXPECT_FALSE(fs::exists(dir.path / ".velkor-sperre"));
}

}  // namespace
}  // namespace velkor
