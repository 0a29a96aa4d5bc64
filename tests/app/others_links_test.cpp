// Links and files on an output's path that a user other than the run's and
// root may have put there: a run as root neither follows them nor writes
// into them. That output stays as it was and is named with the owner and
// why; the other outputs are written and the run ends with status 1. The
// check reports the same reason as a Fehler. A link of the run's own user
// in a folder only that user may write is followed as it always was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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
using testing::ChildOptions;
using testing::FileState;
using testing::ReadFile;
using testing::Snapshot;
using testing::TempDir;
using testing::TemporaryFiles;
using testing::WriteFile;

// A run that followed a planted link would replace kSecret, and a list that was really written no
// longer holds kOldList. kAreas lacks the closing line "That's all folks!", which a run with a
// refused output does not print.
constexpr char kSecret[] = "root:geheim\n";
constexpr char kOldList[] = "alte Liste\r\n";
constexpr char kAreas[] = "Bearbeite ... Uploads\nBearbeite ... Zweite\n";

// The board in `root`, last night's lists, a file of root's outside the
// outputs' folders (draussen/geheim.txt, 0600) and an empty folder there
// (draussen/cron.d) where nothing may appear.
void WriteBoard(const fs::path& root, const std::string& lines) {
  // A failed ASSERT here leaves only this helper; the calling test goes on.
  ASSERT_EQ(board::BuildBoard(end_to_end::kTwoAreaBoard, root, end_to_end::Today()), "");
  WriteFile(root / "L.TXT", kOldList);
  WriteFile(root / "N.TXT", kOldList);
  WriteFile(root / "K.JSON", "{}\n");
  fs::create_directories(root / "draussen/cron.d");
  WriteFile(root / "draussen/geheim.txt", kSecret);
  ASSERT_EQ(chmod((root / "draussen/geheim.txt").c_str(), 0600), 0);
  fs::create_directory(root / "www");
  WriteFile(root / "V.CFG", "AreaDat AREA.DAT\n" + lines);
}

// A symbolic link that belongs to `owner`.
void LinkOf(const std::string& target, const fs::path& link, uid_t owner) {
  // A relative target is resolved from the link's own folder, not from the working folder:
  // "../draussen/geheim.txt" in www leads to draussen/geheim.txt under the root.
  fs::create_symlink(target, link);
  // lchown changes the link itself. chown would follow it, giving the target to `owner`, or
  // failing where the target does not exist.
  ASSERT_EQ(lchown(link.c_str(), owner, owner), 0);
}

// Runs velkor in `root` with the date the board was built for and a fixed umask, so that neither
// the day nor the caller's umask changes the result.
testing::ChildEnd RunIn(const fs::path& root, const std::vector<std::string>& arguments,
                        bool unprivileged = false) {
  ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  options.unprivileged = unprivileged;
  options.umask = 022;
  // A run that opens a FIFO planted for it would wait for a reader for ever.
  options.timeoutSeconds = 20;
  return testing::RunChildProgram(testing::VelkorBinary(), root, arguments, options);
}

// The name of group 65534 differs between systems, and the expected message contains it. Without
// an entry the number itself is returned as text.
std::string GroupNobody() {
  const std::string line = testing::ReadFile("/etc/group");
  for (const std::string& entry : testing::Lines(line)) {
    const std::size_t first = entry.find(':');
    const std::size_t gid = entry.find(':', first + 1);
    // In "nogroup:x:65534:" the colons are at 7 and 9, so the comparison starts at 10 and the name
    // is the first 7 characters. The colon after the number keeps 655340 from matching. In a line
    // without colons npos + 1 wraps to 0, which is still a valid position.
    if (entry.compare(gid + 1, 6, "65534:") == 0) return entry.substr(0, first);
  }
  return "65534";
}

TEST(OthersLinks, AreNeitherFollowedNorWrittenInto) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  using testing::kNobody;
  // One output that must be refused. The check's line is built as `finding` plus `reason`, the
  // run's as `refused` plus `reason`, so both have to give the same explanation word for word.
  struct Case {
    std::string name;
    std::string lines;     // after AreaDat
    std::function<void(const fs::path&)> prepare;
    std::string refused;   // the output that stays as it was
    std::string reason;    // the run's and the check's
    std::string finding;   // the check's line, before the reason
  };
  const std::string group = GroupNobody();
  const std::vector<Case> cases = {
      {"a link to a file of root's, in a folder all may write",
       "Flistname www/FILES.TXT\nNeuFlistname N.TXT\nJsonListe K.JSON\n",
       [](const fs::path& dir) {
         // 0777 without the sticky bit lets every user remove and replace entries in www, whoever
         // owns them. chmod is used because the mode given when a folder is created is cut by the
         // umask.
         chmod((dir / "www").c_str(), 0777);
         LinkOf("../draussen/geheim.txt", dir / "www/FILES.TXT", kNobody);
       },
       "www/FILES.TXT",
       "der Link www/FILES.TXT gehoert nobody, und in den Ordner www darf jeder schreiben",
       "V.CFG:2: Fehler: die Fileliste www/FILES.TXT"},
      {"a link to a name that is free, in a folder of root's",
       "Flistname www/FILES.TXT\nNeuFlistname N.TXT\nJsonListe K.JSON\n",
       [](const fs::path& dir) {
         chmod((dir / "www").c_str(), 0777);
         // The target does not exist. Opening this link with O_CREAT would make the file in
         // cron.d, which the check for an empty folder below would notice.
         LinkOf("../draussen/cron.d/velkor", dir / "www/FILES.TXT", kNobody);
       },
       "www/FILES.TXT",
       "der Link www/FILES.TXT gehoert nobody, und in den Ordner www darf jeder schreiben",
       "V.CFG:2: Fehler: die Fileliste www/FILES.TXT"},
      {"a second name of a file of root's, which would be written in place",
       "Flistname www/FILES.TXT\nNeuFlistname N.TXT\nJsonListe K.JSON\n",
       [](const fs::path& dir) {
         chmod((dir / "www").c_str(), 0777);
         // Both names share one inode, so writing in place through www/FILES.TXT would change
         // geheim.txt although no symbolic link is involved. The link count of 2 is what the
         // reason reports.
         fs::create_hard_link(dir / "draussen/geheim.txt", dir / "www/FILES.TXT");
       },
       "www/FILES.TXT",
       "die Datei www/FILES.TXT mit 2 Namen gehoert root, und in den Ordner www darf jeder "
       "schreiben",
       "V.CFG:2: Fehler: die Fileliste www/FILES.TXT"},
      {"a link in a folder of another user's",
       "Flistname www/FILES.TXT\nNeuFlistname N.TXT\nJsonListe K.JSON\n",
       [](const fs::path& dir) {
         // Here the folder's owner is the ground for refusal, not its mode: an owner can replace
         // entries whatever the permissions for others are.
         chown((dir / "www").c_str(), kNobody, kNobody);
         LinkOf("../draussen/geheim.txt", dir / "www/FILES.TXT", kNobody);
       },
       "www/FILES.TXT",
       "der Link www/FILES.TXT gehoert nobody, und der Ordner www gehoert nobody",
       "V.CFG:2: Fehler: die Fileliste www/FILES.TXT"},
      {"a link in a folder its group may write",
       "Flistname www/FILES.TXT\nNeuFlistname N.TXT\nJsonListe K.JSON\n",
       [](const fs::path& dir) {
         // The link belongs to root this time, so only the group's right to write in www makes it
         // doubtful: any member could have swapped what lies there.
         chown((dir / "www").c_str(), 0, kNobody);
         chmod((dir / "www").c_str(), 0775);
         LinkOf("../draussen/geheim.txt", dir / "www/FILES.TXT", 0);
       },
       "www/FILES.TXT",
       "der Link www/FILES.TXT gehoert root, und in den Ordner www darf die Gruppe " + group +
           " schreiben",
       "V.CFG:2: Fehler: die Fileliste www/FILES.TXT"},
      {"another user's link in a sticky folder",
       "Flistname www/FILES.TXT\nNeuFlistname N.TXT\nJsonListe K.JSON\n",
       [](const fs::path& dir) {
         // In a sticky folder only the owner of an entry, the owner of the folder or root may
         // remove or rename it. That protects root's entries, while nobody's link remains under
         // nobody's control, hence the addition in brackets.
         chmod((dir / "www").c_str(), 01777);
         LinkOf("../draussen/geheim.txt", dir / "www/FILES.TXT", kNobody);
       },
       "www/FILES.TXT",
       "der Link www/FILES.TXT gehoert nobody, und in den Ordner www darf jeder schreiben (das "
       "Sticky-Bit schuetzt nur, was root gehoert)",
       "V.CFG:2: Fehler: die Fileliste www/FILES.TXT"},
      {"a second name of root's link in a sticky folder",
       "Flistname www/FILES.TXT\nNeuFlistname N.TXT\nJsonListe K.JSON\n",
       [](const fs::path& dir) {
         chmod((dir / "www").c_str(), 01777);
         // The target fits both names of the link: draussen and www lie side by side under the
         // root, so "../draussen/geheim.txt" leads to the same file from either.
         LinkOf("../draussen/geheim.txt", dir / "draussen/link", 0);
         // The link itself gets a second name, not the file it points to.
         ASSERT_EQ(linkat(AT_FDCWD, (dir / "draussen/link").c_str(), AT_FDCWD,
                          (dir / "www/FILES.TXT").c_str(), 0),
                   0);
       },
       "www/FILES.TXT",
       "der Link www/FILES.TXT mit 2 Namen gehoert root, und in den Ordner www darf jeder "
       "schreiben (einen zweiten Namen kann jeder angelegt haben)",
       "V.CFG:2: Fehler: die Fileliste www/FILES.TXT"},
      {"a link on the way to the list",
       "Flistname www/listen/FILES.TXT\nNeuFlistname N.TXT\nJsonListe K.JSON\n",
       [](const fs::path& dir) {
         // The link is a folder on the path, not its last part. The output is therefore named as
         // www/listen/FILES.TXT, but the reason names www/listen, the part that is not followed.
         chmod((dir / "www").c_str(), 0777);
         LinkOf("../draussen/cron.d", dir / "www/listen", kNobody);
       },
       "www/listen/FILES.TXT",
       "der Link www/listen gehoert nobody, und in den Ordner www darf jeder schreiben",
       "V.CFG:2: Fehler: die Fileliste www/listen/FILES.TXT"},
      {"a FIFO of another user's, which would be written as the bytes come",
       "Flistname L.TXT\nNeuFlistname www/NEU.TXT\nJsonListe K.JSON\n",
       [](const fs::path& dir) {
         chmod((dir / "www").c_str(), 0777);
         // The FIFO has no reader, so opening it for writing would block. The time limit in RunIn
         // ends such a run and killedAfterTimeout shows it.
         ASSERT_EQ(mkfifo((dir / "www/NEU.TXT").c_str(), 0666), 0);
         ASSERT_EQ(chown((dir / "www/NEU.TXT").c_str(), kNobody, kNobody), 0);
       },
       "www/NEU.TXT",
       "die FIFO www/NEU.TXT gehoert nobody, und in den Ordner www darf jeder schreiben",
       "V.CFG:3: Fehler: die Liste neuer Dateien www/NEU.TXT"},
      {"the catalogue",
       "Flistname L.TXT\nNeuFlistname N.TXT\nJsonListe www/K.JSON\n",
       [](const fs::path& dir) {
         chmod((dir / "www").c_str(), 0777);
         LinkOf("../draussen/geheim.txt", dir / "www/K.JSON", kNobody);
       },
       "www/K.JSON",
       "der Link www/K.JSON gehoert nobody, und in den Ordner www darf jeder schreiben",
       "V.CFG:4: Fehler: der Katalog www/K.JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBoard(dir.path, c.lines);
    c.prepare(dir.path);
    // Taken before the check as well as the run, so the comparison at the end also catches
    // anything the check itself changes outside the written lists.
    std::map<std::string, FileState> before = Snapshot(dir.path);

    const testing::ProcessResult check = RunIn(dir.path, {"--check", "V.CFG"}).result;
    const testing::ChildEnd run = RunIn(dir.path, {"V.CFG"});

    EXPECT_EQ(check.output, c.finding + " wird nicht geschrieben: " + c.reason +
                                "; die anderen Ausgaben schreibt der Lauf und endet mit "
                                "Rueckgabewert 1\n"
                                "1 Fehler, 0 Hinweise: der Lauf wuerde mit Rueckgabewert 1 enden.\n");
    EXPECT_EQ(check.status, 1);
    EXPECT_FALSE(run.killedAfterTimeout);
    // The error comes right after the banner and before the first area: the refusal is settled
    // before any area is processed.
    EXPECT_EQ(run.result.output, end_to_end::ConsoleBanner("V.CFG") + "Err: Die Datei " +
                                     c.refused + " wird nicht geschrieben: " + c.reason +
                                     " !?!\n" + kAreas);
    EXPECT_EQ(run.result.status, 1);
    // Every other output is written; nothing else changed.
    std::map<std::string, FileState> after = Snapshot(dir.path);
    for (const std::string written : {"L.TXT", "N.TXT", "K.JSON"}) {
      // True when this name is not among the configured outputs. With "JsonListe www/K.JSON" the
      // text " K.JSON\n" does not occur, so the K.JSON in the root must stay untouched and is left
      // in the comparison; " L.TXT\n" does occur and L.TXT must be new.
      const bool refusedHere = c.lines.find(" " + written + "\n") == std::string::npos;
      if (refusedHere) continue;
      // A different inode shows that a new file took the old one's place, whatever its content.
      EXPECT_NE(after[written].inode, before[written].inode) << written << " was not written";
      // The written lists leave both snapshots, so that the remaining entries have to be equal,
      // including the refused output itself.
      after.erase(written);
      before.erase(written);
    }
    EXPECT_TRUE(after == before) << "the refused output, a file it leads to, or another changed";
    EXPECT_EQ(ReadFile(dir.path / "draussen/geheim.txt"), kSecret);
    EXPECT_TRUE(fs::is_empty(dir.path / "draussen/cron.d"));
    EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
  }
}

// HtmlOrdner's path is followed by the same rule: a link another user may
// have put there leaves the site unwritten, and the lists are written.
TEST(OthersLinks, SiteFolderBehindAnotherUsersLinkIsNotWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  TempDir dir;
  WriteBoard(dir.path, "Flistname L.TXT\nHtmlOrdner www/seiten\n");
  chmod((dir.path / "www").c_str(), 0777);
  // The target is a real, empty folder, so the link would work if it were followed, and any page
  // written through it would show up here.
  fs::create_directory(dir.path / "draussen/seiten");
  LinkOf("../draussen/seiten", dir.path / "www/seiten", testing::kNobody);
  const std::string reason =
      "der Link www/seiten gehoert nobody, und in den Ordner www darf jeder schreiben";

  const testing::ProcessResult check = RunIn(dir.path, {"--check", "V.CFG"}).result;
  const testing::ChildEnd run = RunIn(dir.path, {"V.CFG"});

  // HtmlOrdner is the second of the added lines, hence V.CFG:3. For the site the message promises
  // "die Listen" instead of "die anderen Ausgaben".
  EXPECT_EQ(check.output, "V.CFG:3: Fehler: der Seitenordner www/seiten wird nicht geschrieben: " +
                              reason +
                              "; die Listen schreibt der Lauf und endet mit Rueckgabewert 1\n"
                              "1 Fehler, 0 Hinweise: der Lauf wuerde mit Rueckgabewert 1 enden.\n");
  EXPECT_EQ(run.result.output, end_to_end::ConsoleBanner("V.CFG") +
                                   "Err: Die Datei www/seiten wird nicht geschrieben: " + reason +
                                   " !?!\n" + kAreas);
  EXPECT_EQ(run.result.status, 1);
  EXPECT_NE(ReadFile(dir.path / "L.TXT"), kOldList);
  EXPECT_TRUE(fs::is_empty(dir.path / "draussen/seiten"));
}

// The sysop's own links keep working: a run as nobody follows nobody's link
// in nobody's folder, and a run as root follows root's link in a sticky
// folder.
TEST(OthersLinks, TheRunsOwnLinksAreFollowed) {
  struct Case {
    std::string name;
    bool asNobody;
    mode_t folderMode;
  };
  const std::vector<Case> cases = {
      {"the runner's link in the runner's folder", true, 0755},
      {"the runner's link in a sticky folder", false, 01777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only root can change to another user. Started by an ordinary user, both cases run as that
    // user, who then owns the link and the folders, so this test needs no skip.
    const bool drops = c.asNobody && geteuid() == 0;
    const uid_t runner = drops ? testing::kNobody : geteuid();
    TempDir dir;
    // nobody has to pass through this folder to reach the board in it.
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    // Both lists lie in www, the folder handed to the runner below; nobody could not create files
    // in the root, which keeps its owner.
    WriteBoard(dir.path, "Flistname www/FILES.TXT\nNeuFlistname www/N.TXT\n");
    fs::create_directory(dir.path / "www/echt");
    WriteFile(dir.path / "www/echt/L.TXT", kOldList);
    LinkOf("echt/L.TXT", dir.path / "www/FILES.TXT", runner);
    // These paths avoid the link, which LinkOf has already given to the runner. The runner needs
    // the folders too, since writing a list may create and replace entries in them.
    for (const char* path : {"www", "www/echt", "www/echt/L.TXT"}) {
      ASSERT_EQ(chown((dir.path / path).c_str(), runner, runner), 0);
    }
    ASSERT_EQ(chmod((dir.path / "www").c_str(), c.folderMode), 0);

    const testing::ChildEnd run = RunIn(dir.path, {"V.CFG"}, c.asNobody);

    EXPECT_EQ(run.result.output,
              end_to_end::ConsoleBanner("V.CFG") + kAreas + "\nThat's all folks!\n");
    EXPECT_EQ(run.result.status, 0);
    // The link has to survive and its target has to get the new list. Replacing the link with a
    // regular file would leave www/echt/L.TXT with the old text.
    EXPECT_TRUE(fs::is_symlink(dir.path / "www/FILES.TXT"));
    EXPECT_NE(ReadFile(dir.path / "www/echt/L.TXT"), kOldList);
    EXPECT_TRUE(fs::exists(dir.path / "www/N.TXT"));
  }
}

}  // namespace
}  // namespace velkor
