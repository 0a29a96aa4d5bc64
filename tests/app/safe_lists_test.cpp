// Lists that never destroy what they replace: a list is put in place whole or
// not at all, a list path that names a file the run reads is refused, and an
// interrupted run leaves the old lists and no debris. Each case runs the
// built program on real files and then looks at every file of the folder:
// bytes, mode, inode and link target.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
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
using testing::FileState;
using testing::Snapshot;
using testing::TemporaryFiles;
using testing::ReadFile;
using testing::TempDir;
using testing::VelkorBinary;
using testing::WriteFile;

constexpr char kOldMainList[] = "alte Liste\r\n";
constexpr char kOldNewList[] = "alte neue Liste\r\n";

// The board, its texts and last night's lists in `root`, and a configuration
// with the given list lines.
void WriteBoard(const fs::path& root, const std::string& listLines) {
  ASSERT_EQ(board::BuildBoard(end_to_end::kTwoAreaBoard, root, end_to_end::Today()), "");
  WriteFile(root / "KOPF.TXT", "Kopfzeile\n");
  WriteFile(root / "FUSS.TXT", "Fusszeile\n");
  WriteFile(root / "L.TXT", kOldMainList);
  WriteFile(root / "N.TXT", kOldNewList);
  WriteFile(root / "V.CFG", "AreaDat AREA.DAT\nFlistheader KOPF.TXT\nFlistdowner FUSS.TXT\n" +
                                listLines);
}

testing::ChildEnd RunIn(const fs::path& root, ChildOptions options = {}) {
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  return testing::RunChildProgram(VelkorBinary(), root, {"V.CFG"}, options);
}

std::string Banner(const std::string& configPath = "V.CFG") {
  return end_to_end::ConsoleBanner(configPath);
}

// The lists of an ordinary run of the same board with the given lines added
// to the configuration.
std::map<std::string, std::string> ListsOfOrdinaryRun(const std::string& extraLines) {
  TempDir dir;
  WriteBoard(dir.path, "Flistname L.TXT\nNeuFlistname N.TXT\n" + extraLines);
  const testing::ChildEnd end = RunIn(dir.path);
  EXPECT_EQ(end.result.status, 0);
  return {{"L.TXT", ReadFile(dir.path / "L.TXT")}, {"N.TXT", ReadFile(dir.path / "N.TXT")}};
}

TEST(SafeLists, ListThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string listLines;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Flistname V.CFG\nNeuFlistname N.TXT\n", "Err: Die Liste V.CFG ist dieselbe Datei wie V.CFG !?!\n"},
      {"Flistname ./V.CFG\n", "Err: Die Liste ./V.CFG ist dieselbe Datei wie V.CFG !?!\n"},
      {"Flistname AREA.DAT\nNeuFlistname N.TXT\n", "Err: Die Liste AREA.DAT ist dieselbe Datei wie AREA.DAT !?!\n"},
      {"Flistname UP/../AREA.DAT\n", "Err: Die Liste UP/../AREA.DAT ist dieselbe Datei wie AREA.DAT !?!\n"},
      {"Flistname KOPF.TXT\n", "Err: Die Liste KOPF.TXT ist dieselbe Datei wie KOPF.TXT !?!\n"},
      {"Flistname FUSS.TXT\n", "Err: Die Liste FUSS.TXT ist dieselbe Datei wie FUSS.TXT !?!\n"},
      {"Flistname LINK.TXT\n", "Err: Die Liste LINK.TXT ist dieselbe Datei wie FUSS.TXT !?!\n"},
      {"Flistname L.TXT\nNeuFlistname V.CFG\n", "Err: Die Liste V.CFG ist dieselbe Datei wie V.CFG !?!\n"},
      {"Flistname L.TXT\nNeuFlistname ./KOPF.TXT\n", "Err: Die Liste ./KOPF.TXT ist dieselbe Datei wie KOPF.TXT !?!\n"},
      {"Flistname N.TXT\nNeuFlistname N.TXT\n", "Err: Die Liste N.TXT ist dieselbe Datei wie N.TXT !?!\n"},
      {"Flistname L.TXT\nNeuFlistname LINK2.TXT\n", "Err: Die Liste L.TXT ist dieselbe Datei wie LINK2.TXT !?!\n"},
      // Lists that do not exist yet are one file when their folder and name are.
      {"Flistname NEU.TXT\nNeuFlistname ./NEU.TXT\n", "Err: Die Liste NEU.TXT ist dieselbe Datei wie ./NEU.TXT !?!\n"},
      {"Flistname UP/../NEU.TXT\nNeuFlistname NEU.TXT\n", "Err: Die Liste UP/../NEU.TXT ist dieselbe Datei wie NEU.TXT !?!\n"},
      {"Flistname L.TXT\nNeuFlistname DANGLING.TXT\nFlistheader NEU.TXT\n",
       "Err: Die Liste DANGLING.TXT ist dieselbe Datei wie NEU.TXT !?!\n"},
      // The lock file of the list's folder, which a run makes and removes.
      {"Flistname UP/.velkor-sperre\n",
       "Err: Die Liste UP/.velkor-sperre ist dieselbe Datei wie UP/.velkor-sperre !?!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listLines);
    TempDir dir;
    WriteBoard(dir.path, c.listLines);
    fs::create_symlink("FUSS.TXT", dir.path / "LINK.TXT");
    fs::create_symlink("L.TXT", dir.path / "LINK2.TXT");
    fs::create_symlink("NEU.TXT", dir.path / "DANGLING.TXT");
    const std::map<std::string, FileState> before = Snapshot(dir.path);

    const testing::ChildEnd end = RunIn(dir.path);

    EXPECT_EQ(end.result.output, Banner() + c.message);
    EXPECT_EQ(end.result.status, 1);
    EXPECT_EQ(end.result.errors, "");
    EXPECT_TRUE(Snapshot(dir.path) == before) << "a file was created, changed or removed";
  }
}

TEST(SafeLists, AreaWhoseDatabaseIsAListIsPassedOverAndThatListIsKept) {
  struct Case {
    std::string listLines;
    std::string message;
    std::string keptList;      // still last night's
    std::string replacedList;  // the new list of a run without the area UP
  };
  const std::vector<Case> cases = {
      {"Flistname UP/FILES.DAT\nNeuFlistname N.TXT\n",
       "Err: Die Liste UP/FILES.DAT ist dieselbe Datei wie UP/FILES.DAT !?!\n", "", "N.TXT"},
      {"Flistname L.TXT\nNeuFlistname ./UP/FILES.DMP\n",
       "Err: Die Liste ./UP/FILES.DMP ist dieselbe Datei wie UP/FILES.DMP !?!\n", "", "L.TXT"},
      {"Flistname Z2/../UP/FILES.DAT\nNeuFlistname N.TXT\n",
       "Err: Die Liste Z2/../UP/FILES.DAT ist dieselbe Datei wie UP/FILES.DAT !?!\n", "", "N.TXT"},
      {"Flistname L.TXT\nNeuFlistname DMPLINK\n",
       "Err: Die Liste DMPLINK ist dieselbe Datei wie UP/FILES.DMP !?!\n", "", "L.TXT"},
  };
  const std::map<std::string, std::string> withoutUp = ListsOfOrdinaryRun("Areaexclude UP\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listLines);
    TempDir dir;
    WriteBoard(dir.path, c.listLines);
    fs::create_symlink("UP/FILES.DMP", dir.path / "DMPLINK");
    std::map<std::string, FileState> expected = Snapshot(dir.path);

    const testing::ChildEnd end = RunIn(dir.path);

    EXPECT_EQ(end.result.output, Banner() + c.message + "Bearbeite ... Zweite\n");
    EXPECT_EQ(end.result.status, 1);
    std::map<std::string, FileState> after = Snapshot(dir.path);
    EXPECT_EQ(after[c.replacedList].bytes, withoutUp.at(c.replacedList));
    EXPECT_NE(after[c.replacedList].inode, expected[c.replacedList].inode);
    after.erase(c.replacedList);
    expected.erase(c.replacedList);
    EXPECT_TRUE(after == expected) << "the database or another file changed";
  }
}

TEST(SafeLists, FailedWriteLeavesTheOldListAndNoTemporaryFile) {
  TempDir dir;
  WriteBoard(dir.path, "Flistname L.TXT\nNeuFlistname N.TXT\nNeuTage 0\n");
  const std::map<std::string, FileState> before = Snapshot(dir.path);
  // The main list passes 2000 bytes; the new-files list, with no new file,
  // stays below. The limit is set as `ulimit -f` sets it, signal included.
  ChildOptions options;
  options.largestFile = 2000;
  const testing::ChildEnd end = RunIn(dir.path, options);

  EXPECT_EQ(end.result.output, Banner() + "Bearbeite ... Uploads\nBearbeite ... Zweite\n" +
                                   "Err: Fehler beim Schreiben der Datei L.TXT !?!\n");
  EXPECT_EQ(end.result.status, 1);
  std::map<std::string, FileState> after = Snapshot(dir.path);
  EXPECT_TRUE(after["L.TXT"] == before.at("L.TXT"));
  EXPECT_NE(after["N.TXT"].bytes, kOldNewList) << "a list written whole is still replaced";
  EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
}

// A header that never ends is read only as long as a list takes it: past a
// file-size limit, or into a full device, the run ends, says which list
// failed and keeps the old lists.
TEST(SafeLists, EndlessHeaderEndsOnceNoListTakesIt) {
  if (!fs::exists("/dev/zero") || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/zero or /dev/full";
  struct Case {
    std::string listLines;
    std::uintmax_t largestFile;
    std::string messages;
  };
  const std::vector<Case> cases = {
      {"Flistname L.TXT\nNeuFlistname N.TXT\nFlistheader /dev/zero\n", 100000,
       "Err: Fehler beim Schreiben der Datei L.TXT !?!\n"
       "Err: Fehler beim Schreiben der Datei N.TXT !?!\n"},
      {"Flistname /dev/full\nFlistheader /dev/zero\nFlistdowner /dev/zero\n", 0,
       "Err: Fehler beim Schreiben der Datei /dev/full !?!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listLines);
    TempDir dir;
    WriteBoard(dir.path, c.listLines);
    const std::map<std::string, FileState> before = Snapshot(dir.path);
    ChildOptions options;
    options.largestFile = c.largestFile;
    options.timeoutSeconds = 120;

    const testing::ChildEnd end = RunIn(dir.path, options);

    EXPECT_FALSE(end.killedAfterTimeout);
    EXPECT_EQ(end.result.output,
              Banner() + "Bearbeite ... Uploads\nBearbeite ... Zweite\n" + c.messages);
    EXPECT_EQ(end.result.status, 1);
    EXPECT_TRUE(Snapshot(dir.path) == before) << "a list or another file changed";
  }
}

// Starts a run whose header is a FIFO, so that it waits at the header with
// both lists created, and gives it once its temporary files are there.
testing::Child StartHeldRun(const fs::path& root) {
  WriteBoard(root, "Flistname L.TXT\nNeuFlistname N.TXT\nFlistheader FIFO\n");
  EXPECT_EQ(mkfifo((root / "FIFO").c_str(), 0600), 0);
  ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  testing::Child child = testing::StartChild(VelkorBinary(), root, {"V.CFG"}, options);
  for (int wait = 0; wait < 1000 && TemporaryFiles(root).size() < 2; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return child;
}

TEST(SafeLists, ReadersSeeTheOldListUntilTheNewOneIsWhole) {
  TempDir dir;
  testing::Child child = StartHeldRun(dir.path);
  EXPECT_EQ(TemporaryFiles(dir.path).size(), 2u);
  EXPECT_EQ(ReadFile(dir.path / "L.TXT"), kOldMainList);
  EXPECT_EQ(ReadFile(dir.path / "N.TXT"), kOldNewList);

  const int writer = open((dir.path / "FIFO").c_str(), O_WRONLY);
  EXPECT_EQ(write(writer, "Kopf\n", 5), 5);
  close(writer);
  const testing::ChildEnd end = testing::WaitChild(child);

  EXPECT_EQ(end.result.status, 0);
  EXPECT_EQ(ReadFile(dir.path / "L.TXT").substr(0, 6), "Kopf\r\n");
  EXPECT_EQ(ReadFile(dir.path / "N.TXT").substr(0, 6), "Kopf\r\n");
  EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
}

TEST(SafeLists, InterruptedRunLeavesTheOldListsAndNoDebris) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    testing::Child child = StartHeldRun(dir.path);
    EXPECT_EQ(TemporaryFiles(dir.path).size(), 2u);
    kill(child.pid, signal);
    const testing::ChildEnd end = testing::WaitChild(child);

    EXPECT_EQ(end.signal, signal);
    EXPECT_EQ(ReadFile(dir.path / "L.TXT"), kOldMainList);
    EXPECT_EQ(ReadFile(dir.path / "N.TXT"), kOldNewList);
    EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
  }
}

TEST(SafeLists, LinkStaysAndTheFileItPointsToIsReplaced) {
  TempDir dir;
  WriteBoard(dir.path, "Flistname LINK.TXT\n");
  fs::create_directory(dir.path / "real");
  WriteFile(dir.path / "real/L.TXT", kOldMainList);
  fs::create_symlink("real/L.TXT", dir.path / "LINK.TXT");
  const std::map<std::string, std::string> ordinary = ListsOfOrdinaryRun("");

  const testing::ChildEnd end = RunIn(dir.path);

  EXPECT_EQ(end.result.status, 0);
  EXPECT_TRUE(fs::is_symlink(dir.path / "LINK.TXT"));
  EXPECT_EQ(fs::read_symlink(dir.path / "LINK.TXT"), "real/L.TXT");
  EXPECT_EQ(ReadFile(dir.path / "real/L.TXT"), ordinary.at("L.TXT"));
  EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
}

// A list replaced through a new file keeps the mode, owner and group of the
// old one when that was the run's own (one name, the runner's or root's);
// another user's list, like a new one, gets 0666 less the umask and
// belongs to the runner: nobody else's choice of mode passes to the list.
TEST(SafeLists, ReplacedListKeepsTheModeOfItsOwnFileOnly) {
  struct Case {
    std::string what;
    bool somebodyElses;
    mode_t expectedMode;
  };
  const std::vector<Case> cases = {
      {"the runner's list", false, 0640},
      {"nobody's list", true, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only a privileged test run can give the old list to somebody else.
    if (c.somebodyElses && geteuid() != 0) continue;
    TempDir dir;
    WriteBoard(dir.path, "Flistname L.TXT\nNeuFlistname NEU.TXT\n");
    ASSERT_EQ(chmod((dir.path / "L.TXT").c_str(), 0640), 0);
    if (c.somebodyElses) {
      ASSERT_EQ(chown((dir.path / "L.TXT").c_str(), testing::kNobody, testing::kNobody), 0);
    }
    struct stat old {};
    ASSERT_EQ(stat((dir.path / "L.TXT").c_str(), &old), 0);
    ChildOptions options;
    options.umask = 022;

    const testing::ChildEnd end = RunIn(dir.path, options);

    EXPECT_EQ(end.result.status, 0);
    struct stat replaced {};
    struct stat fresh {};
    ASSERT_EQ(stat((dir.path / "L.TXT").c_str(), &replaced), 0);
    ASSERT_EQ(stat((dir.path / "NEU.TXT").c_str(), &fresh), 0);
    EXPECT_NE(replaced.st_ino, old.st_ino);
    EXPECT_EQ(replaced.st_mode & 07777, c.expectedMode);
    EXPECT_EQ(replaced.st_uid, geteuid());
    EXPECT_EQ(replaced.st_gid, c.somebodyElses ? getegid() : old.st_gid);
    EXPECT_EQ(fresh.st_mode & 07777, 0644u);
    EXPECT_EQ(fresh.st_uid, geteuid());
  }
}

TEST(SafeLists, DevicesAreWrittenDirectly) {
  struct Case {
    std::string listLines;
    std::string ending;
    int status;
  };
  const std::vector<Case> cases = {
      {"Flistname /dev/null\nNeuFlistname /dev/null\n", "\nThat's all folks!\n", 0},
      {"Flistname /dev/full\n", "Err: Fehler beim Schreiben der Datei /dev/full !?!\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listLines);
    TempDir dir;
    WriteBoard(dir.path, c.listLines);
    const testing::ChildEnd end = RunIn(dir.path);
    EXPECT_EQ(end.result.output,
              Banner() + "Bearbeite ... Uploads\nBearbeite ... Zweite\n" + c.ending);
    EXPECT_EQ(end.result.status, c.status);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
}

TEST(SafeLists, HardLinkedListIsWrittenInPlace) {
  TempDir dir;
  WriteBoard(dir.path, "Flistname L.TXT\n");
  fs::create_hard_link(dir.path / "L.TXT", dir.path / "ZWEITER-NAME.TXT");
  struct stat old {};
  ASSERT_EQ(stat((dir.path / "L.TXT").c_str(), &old), 0);
  const std::map<std::string, std::string> ordinary = ListsOfOrdinaryRun("");

  const testing::ChildEnd end = RunIn(dir.path);

  EXPECT_EQ(end.result.status, 0);
  struct stat after {};
  ASSERT_EQ(stat((dir.path / "L.TXT").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, old.st_ino);
  EXPECT_EQ(ReadFile(dir.path / "L.TXT"), ordinary.at("L.TXT"));
  EXPECT_EQ(ReadFile(dir.path / "ZWEITER-NAME.TXT"), ordinary.at("L.TXT"));
}

// A list with a second name is written in place, from a staging file: a
// write that fails there (here at a file-size limit) leaves the old list in
// both names, byte for byte.
TEST(SafeLists, HardLinkedListThatFailsKeepsItsOldText) {
  TempDir dir;
  WriteBoard(dir.path, "Flistname L.TXT\n");
  std::string old;
  for (int line = 0; line < 2000; ++line) old += "eine Zeile der alten Liste\r\n";
  WriteFile(dir.path / "L.TXT", old);
  fs::create_hard_link(dir.path / "L.TXT", dir.path / "ZWEITER-NAME.TXT");
  const std::map<std::string, FileState> before = Snapshot(dir.path);
  ChildOptions options;
  options.largestFile = 2000;

  const testing::ChildEnd end = RunIn(dir.path, options);

  EXPECT_EQ(end.result.output, Banner() + "Bearbeite ... Uploads\nBearbeite ... Zweite\n" +
                                   "Err: Fehler beim Schreiben der Datei L.TXT !?!\n");
  EXPECT_EQ(end.result.status, 1);
  EXPECT_TRUE(Snapshot(dir.path) == before) << "a list or another file changed";
  EXPECT_EQ(ReadFile(dir.path / "ZWEITER-NAME.TXT"), old);
}

// A list whose folder takes no new file is staged in TMPDIR and copied into
// place only when whole; without a staging folder it is not written at all.
TEST(SafeLists, ListInAClosedFolderIsStagedInTheTemporaryFolder) {
  struct Case {
    std::string what;
    bool stagingExists;
    std::uintmax_t largestFile;
    std::string ending;
    int status;
  };
  const std::vector<Case> cases = {
      {"staged and copied", true, 0,
       "Bearbeite ... Uploads\nBearbeite ... Zweite\n\nThat's all folks!\n", 0},
      {"staging fails", true, 1000,
       "Bearbeite ... Uploads\nBearbeite ... Zweite\n"
       "Err: Fehler beim Schreiben der Datei RO/L.TXT !?!\n", 1},
      {"no staging folder", false, 0, "Err: Ich kann die Datei RO/L.TXT nicht erstellen !?!\n", 1},
  };
  const std::map<std::string, std::string> ordinary = ListsOfOrdinaryRun("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    TempDir staging;
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    ASSERT_EQ(chmod(staging.path.c_str(), 0777), 0);
    WriteBoard(dir.path, "Flistname RO/L.TXT\n");
    WriteFile(dir.path / "RO/L.TXT", kOldMainList);
    ASSERT_EQ(chmod((dir.path / "RO/L.TXT").c_str(), 0666), 0);
    ASSERT_EQ(chmod((dir.path / "RO").c_str(), 0555), 0);
    struct stat old {};
    ASSERT_EQ(stat((dir.path / "RO/L.TXT").c_str(), &old), 0);
    ChildOptions options;
    options.unprivileged = true;  // root could create files in RO
    options.largestFile = c.largestFile;
    options.temporaryFolder = c.stagingExists ? staging.path.string() : "/nonexistent/staging";

    const testing::ChildEnd end = RunIn(dir.path, options);

    EXPECT_EQ(end.result.output, Banner() + c.ending);
    EXPECT_EQ(end.result.status, c.status);
    struct stat after {};
    ASSERT_EQ(stat((dir.path / "RO/L.TXT").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, old.st_ino);
    EXPECT_EQ(ReadFile(dir.path / "RO/L.TXT"), c.status == 0 ? ordinary.at("L.TXT") : kOldMainList);
    EXPECT_EQ(TemporaryFiles(staging.path), std::vector<std::string>());
    EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
    chmod((dir.path / "RO").c_str(), 0755);
  }
}

TEST(SafeLists, ListInAFolderClosedToNewFilesIsWrittenInPlace) {
  // The folder lets nobody create a file, but the list itself may be written;
  // a list that may not be written is not created at all.
  struct Case {
    mode_t listMode;
    std::string ending;
    int status;
  };
  const std::vector<Case> cases = {
      {0666, "Bearbeite ... Uploads\nBearbeite ... Zweite\n\nThat's all folks!\n", 0},
      {0644, "Err: Ich kann die Datei RO/L.TXT nicht erstellen !?!\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listMode);
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    WriteBoard(dir.path, "Flistname RO/L.TXT\n");
    WriteFile(dir.path / "RO/L.TXT", kOldMainList);
    ASSERT_EQ(chmod((dir.path / "RO/L.TXT").c_str(), c.listMode), 0);
    ASSERT_EQ(chmod((dir.path / "RO").c_str(), 0555), 0);
    // As nobody, when the tests run as root: root may create files anywhere.
    ChildOptions options;
    options.unprivileged = true;
    const bool owner = geteuid() != 0;  // the files belong to the runner
    const testing::ChildEnd end = RunIn(dir.path, options);

    if (owner && c.listMode == 0644) {
      // The runner owns the list and may write it.
      EXPECT_EQ(end.result.status, 0);
    } else {
      EXPECT_EQ(end.result.output, Banner() + c.ending);
      EXPECT_EQ(end.result.status, c.status);
    }
    const std::string list = ReadFile(dir.path / "RO/L.TXT");
    EXPECT_EQ(list == kOldMainList, end.result.status != 0);
    EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
    chmod((dir.path / "RO").c_str(), 0755);
  }
}

}  // namespace
}  // namespace velkor
