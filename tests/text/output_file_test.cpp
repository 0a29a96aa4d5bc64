/*
 * Takes output files through their life on real folders: PrepareOutputFile looks at the path and
 * settles a way or a refusal, OpenOutputFile starts the staging, WriteOutput adds bytes, and
 * CommitOutputFile puts the text in place or DiscardOutputFile drops it. CreateOutputFileIn begins
 * instead from an open folder and a name in it. The calls share one OutputFile, whose fields the
 * tests read and in two places set by hand. Snapshots, inode numbers and the list of temporary
 * files show what was touched.
 */
#include "text/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/folder_snapshot.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

void Write(OutputFile& file, const std::string& bytes) { WriteOutput(file, bytes.data(), bytes.size()); }

// Tells a rewritten file from a replaced one: writing in place keeps the number, renaming another
// file over the name changes it.
ino_t Inode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info.st_ino;
}

// A free name or a file with a single name can be replaced. A file with a second hard link, or one
// reached through a symbolic link, is staged and then copied, because a rename would part the
// names from each other. A device or a fifo is streamed to.
TEST(OutputFile, WayOfEachPath) {
  TempDir dir;
  WriteFile(dir.path / "single.txt", "alt");
  WriteFile(dir.path / "linked.txt", "alt");
  fs::create_hard_link(dir.path / "linked.txt", dir.path / "second-name.txt");
  fs::create_symlink("linked.txt", dir.path / "link.txt");
  ASSERT_EQ(mkfifo((dir.path / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir.path / "folder");
  struct Case {
    std::string path;
    std::optional<OutputWay> way;  // none: cannot be written
  };
  const std::vector<Case> cases = {
      {(dir.path / "new.txt").string(), OutputWay::kReplace},
      {(dir.path / "single.txt").string(), OutputWay::kReplace},
      {(dir.path / "linked.txt").string(), OutputWay::kStageThenCopy},
      {(dir.path / "link.txt").string(), OutputWay::kStageThenCopy},
      {"/dev/null", OutputWay::kStream},
      {(dir.path / "fifo").string(), OutputWay::kStream},
      {(dir.path / "folder").string(), std::nullopt},
      {(dir.path / "missing" / "new.txt").string(), std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto before = testing::Snapshot(dir.path);
    OutputFile file;
    const bool prepared = PrepareOutputFile(file, c.path, dir.path.string());
    EXPECT_EQ(prepared, c.way.has_value());
    if (prepared) {
      EXPECT_EQ(file.way, *c.way);
    }
    EXPECT_TRUE(testing::Snapshot(dir.path) == before) << "looking created or changed something";
  }
}

// Why a path takes no output, told before anything is made; the check of a
// configuration words its findings from this.
TEST(OutputFile, RefusalOfEachPath) {
  TempDir dir;
  WriteFile(dir.path / "file.txt", "alt");
  fs::create_directory(dir.path / "folder");
  // The folder of the link itself exists; the folder of its target does not, and that is the one
  // that counts.
  fs::create_symlink("missing/L.TXT", dir.path / "dangling.txt");
  TempDir loops;  // apart: a snapshot cannot follow them
  fs::create_symlink("loop-b", loops.path / "loop-a");
  fs::create_symlink("loop-a", loops.path / "loop-b");
  struct Case {
    std::string path;
    OutputRefusal refusal;
  };
  // A file standing where a folder is needed, as in file.txt/new.txt, is reported like a folder
  // that is not there.
  const std::vector<Case> cases = {
      {"", OutputRefusal::kNoPath},
      {(dir.path / "folder").string(), OutputRefusal::kFolder},
      {(dir.path / "missing" / "new.txt").string(), OutputRefusal::kFolderMissing},
      {(dir.path / "dangling.txt").string(), OutputRefusal::kFolderMissing},
      {(dir.path / "file.txt" / "new.txt").string(), OutputRefusal::kFolderMissing},
      {(loops.path / "loop-a").string(), OutputRefusal::kLinkLoop},
      // A kernel file system takes no file of ours, whoever asks.
      {"/proc/L.TXT", OutputRefusal::kFolderTakesNoFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto before = testing::Snapshot(dir.path);
    OutputFile file;
    EXPECT_FALSE(PrepareOutputFile(file, c.path, dir.path.string()));
    EXPECT_EQ(file.refusal, c.refusal);
    EXPECT_TRUE(testing::Snapshot(dir.path) == before) << "looking created or changed something";
  }
  // The refusal says only that the folder takes no file; folderState adds the reason, here a
  // kernel file system.
  OutputFile proc;
  EXPECT_FALSE(PrepareOutputFile(proc, "/proc/L.TXT", dir.path.string()));
  EXPECT_EQ(proc.folderState, FolderState::kPseudo);
  OutputFile usable;
  EXPECT_TRUE(PrepareOutputFile(usable, (dir.path / "file.txt").string(), dir.path.string()));
  EXPECT_EQ(usable.refusal, OutputRefusal::kNone);
  EXPECT_EQ(usable.folderState, FolderState::kTakesNewFiles);
}

// A list with two names is written in place, but only once the whole new
// text is staged: until then both names show the old one.
TEST(OutputFile, StagedFileIsCopiedIntoEveryLinkOnlyWhenWhole) {
  TempDir dir;
  const fs::path list = dir.path / "L.TXT";
  // Longer than the new text on purpose, 37 bytes against 10: a copy that did not shorten the file
  // would leave 27 old bytes at its end.
  WriteFile(list, "eine alte Liste, laenger als die neue");
  fs::create_hard_link(list, dir.path / "ZWEI.TXT");
  const ino_t inode = Inode(list);
  OutputFile file;
  // The staging folder is not needed here, because the list's own folder takes the temporary file,
  // as the count further down shows.
  ASSERT_TRUE(PrepareOutputFile(file, list.string(), "/nowhere"));
  ASSERT_TRUE(OpenOutputFile(file));
  Write(file, "neue Liste");
  EXPECT_EQ(ReadFile(list), "eine alte Liste, laenger als die neue");
  EXPECT_EQ(testing::TemporaryFiles(dir.path).size(), 1u);

  EXPECT_TRUE(CommitOutputFile(file));
  EXPECT_EQ(ReadFile(list), "neue Liste");
  EXPECT_EQ(ReadFile(dir.path / "ZWEI.TXT"), "neue Liste");
  // The same inode shows that the text went into the old file. A rename would have left ZWEI.TXT
  // with the old list.
  EXPECT_EQ(Inode(list), inode);
  EXPECT_EQ(testing::TemporaryFiles(dir.path), std::vector<std::string>());
}

// Both ways to give up after half a text: a discard, and a commit of a file marked as failed.
// Either must also take the staging file away, or the snapshots would differ.
TEST(OutputFile, FailedOrDiscardedStagingLeavesTheOldFile) {
  for (const bool discard : {false, true}) {
    SCOPED_TRACE(discard);
    TempDir dir;
    const fs::path list = dir.path / "L.TXT";
    WriteFile(list, "alt");
    fs::create_hard_link(list, dir.path / "ZWEI.TXT");
    const auto before = testing::Snapshot(dir.path);
    OutputFile file;
    ASSERT_TRUE(PrepareOutputFile(file, list.string(), dir.path.string()));
    ASSERT_TRUE(OpenOutputFile(file));
    Write(file, "halb");
    if (discard) {
      DiscardOutputFile(file);
    } else {
      // Stands in for a write that went wrong earlier; the commit has to heed the flag and return
      // false.
      file.failed = true;
      EXPECT_FALSE(CommitOutputFile(file));
    }
    EXPECT_TRUE(testing::Snapshot(dir.path) == before);
  }
}

// The staging file goes to the staging folder when the list's own folder
// takes none (as a folder closed to the runner would).
TEST(OutputFile, StagedInTheStagingFolderWhenTheFolderTakesNoFile) {
  TempDir dir;
  TempDir staging;
  const fs::path list = dir.path / "L.TXT";
  WriteFile(list, "alt");
  fs::create_hard_link(list, dir.path / "ZWEI.TXT");
  OutputFile file;
  ASSERT_TRUE(PrepareOutputFile(file, list.string(), staging.path.string()));
  // Overrides what PrepareOutputFile found, so it has to stand between that call and
  // OpenOutputFile, which chooses the folder for the staging file. Taking away the folder's write
  // permission would not do when the tests run as root.
  file.folderTakesNewFiles = false;
  ASSERT_TRUE(OpenOutputFile(file));
  EXPECT_EQ(testing::TemporaryFiles(dir.path), std::vector<std::string>());
  EXPECT_EQ(testing::TemporaryFiles(staging.path).size(), 1u);
  Write(file, "neu");
  EXPECT_TRUE(CommitOutputFile(file));
  // Read through the second name, which shows that the copy reached the shared file and did not
  // just replace the name L.TXT.
  EXPECT_EQ(ReadFile(dir.path / "ZWEI.TXT"), "neu");
  EXPECT_EQ(testing::TemporaryFiles(staging.path), std::vector<std::string>());
}

// The file was replaced by another one while the new text was staged: the
// copy goes nowhere, and the other file stays as it is.
TEST(OutputFile, StagedCopyGoesOnlyIntoTheFileThatWasThere) {
  TempDir dir;
  const fs::path list = dir.path / "L.TXT";
  WriteFile(list, "alt");
  fs::create_hard_link(list, dir.path / "ZWEI.TXT");
  OutputFile file;
  ASSERT_TRUE(PrepareOutputFile(file, list.string(), dir.path.string()));
  ASSERT_TRUE(OpenOutputFile(file));
  Write(file, "neu");
  // The name becomes a link to ZWEI.TXT, the other name of the very file that was prepared.
  // Following it would reach the right inode, yet the commit must refuse, because the name itself
  // is no longer what it was.
  fs::remove(list);
  fs::create_symlink("ZWEI.TXT", list);
  EXPECT_FALSE(CommitOutputFile(file));
  EXPECT_EQ(ReadFile(dir.path / "ZWEI.TXT"), "alt");
  EXPECT_EQ(testing::TemporaryFiles(dir.path), std::vector<std::string>());
}

// Closes the descriptor on every way out of a test, an ASSERT that returns early included. It must
// not be copied, since both copies would close the same descriptor.
struct OpenedFolder {
  explicit OpenedFolder(const fs::path& path) : fd(open(path.c_str(), O_RDONLY | O_DIRECTORY)) {}
  ~OpenedFolder() { close(fd); }
  int fd;
};

// A file of an open folder is never written through a link, and a name that
// was free replaces nothing that appeared there meanwhile.
TEST(OutputFile, FileInAFolderNeverGoesThroughALinkOrOverANewcomer) {
  TempDir dir;
  WriteFile(dir.path / "geheim.txt", "geheim");
  fs::create_symlink("geheim.txt", dir.path / "link.html");
  OpenedFolder folder(dir.path);
  OutputFile file;
  // The file is found by the descriptor and the bare name; the temporary folder has no www that
  // the last argument could lead to.
  EXPECT_FALSE(CreateOutputFileIn(file, folder.fd, "link.html", "www/link.html"));

  // The same OutputFile is used again after a refused creation, and below after a failed commit;
  // neither may leave anything behind that disturbs the next file.
  ASSERT_TRUE(CreateOutputFileIn(file, folder.fd, "neu.html", "www/neu.html"));
  Write(file, "<p>neu</p>");
  WriteFile(dir.path / "neu.html", "des Sysops");
  EXPECT_FALSE(CommitOutputFile(file));
  EXPECT_EQ(ReadFile(dir.path / "neu.html"), "des Sysops");

  // Unlike neu.html, this name was taken before the file was created, so the commit is meant to
  // replace it.
  WriteFile(dir.path / "alt.html", "alt");
  ASSERT_TRUE(CreateOutputFileIn(file, folder.fd, "alt.html", "www/alt.html"));
  Write(file, "<p>neu</p>");
  EXPECT_TRUE(CommitOutputFile(file));
  EXPECT_EQ(ReadFile(dir.path / "alt.html"), "<p>neu</p>");
  EXPECT_EQ(ReadFile(dir.path / "geheim.txt"), "geheim");
  EXPECT_EQ(testing::TemporaryFiles(dir.path), std::vector<std::string>());
}

}  // namespace
}  // namespace velkor
