#include "text/unchanged_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/folder_snapshot.h"
#include "support/test_support.h"
#include "text/output_file.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

struct stat StatOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info;
}

bool SameFileAndTime(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Text longer than the blocks the comparison reads, the same on each call.
std::string LongText(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; text.size() < length; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  text.resize(length);
  return text;
}

// Written in pieces of `piece` bytes, as the writer's blocks come.
void WriteInPieces(OutputFile& file, const std::string& bytes, std::size_t piece) {
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::size_t count = std::min(piece, bytes.size() - at);
    WriteOutput(file, bytes.data() + at, count);
  }
}

// Through both ways a file of the run's own can take: replaced (one name)
// and written in place (two names). The old file stays, its time too,
// exactly when the new bytes are the same; otherwise it holds the new bytes
// whole, the equal part copied from the old file included.
TEST(UnchangedOutput, OldFileStaysExactlyWhenTheBytesAreTheSame) {
  const std::string longText = LongText(200'000);
  std::string changedLate = longText;
  changedLate[150'000] = '#';
  struct Case {
    std::string what;
    std::string old;
    std::string now;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"same", "eine Liste\r\n", "eine Liste\r\n", true},
      {"same, longer than a block", longText, longText, true},
      {"both empty", "", "", true},
      {"shorter", longText, longText.substr(0, 100'000), false},
      {"longer", longText.substr(0, 100'000), longText, false},
      {"a byte late in the file", longText, changedLate, false},
      {"the first byte", "alte Liste", "neue Liste", false},
      {"was empty", "", "neu", false},
      {"now empty", "alt", "", false},
  };
  for (const bool linked : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + (linked ? ", two names" : ", one name"));
      TempDir dir;
      const fs::path list = dir.path / "L.TXT";
      WriteFile(list, c.old);
      if (linked) fs::create_hard_link(list, dir.path / "ZWEI.TXT");
      // Times of the file system's own grain: a rewrite now would move them.
      const struct timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, list.c_str(), past, 0), 0);
      const struct stat before = StatOf(list);
      OutputFile file;
      ASSERT_TRUE(CreateOutputFile(file, list.string()));
      KeepPreviousIfSame(file);
      WriteInPieces(file, c.now, 70'000);
      EXPECT_TRUE(CommitOutputFile(file));
      EXPECT_EQ(file.kept, c.kept);
      EXPECT_EQ(ReadFile(list) == c.now, true);
      const struct stat after = StatOf(list);
      EXPECT_EQ(SameFileAndTime(before, after), c.kept);
      if (linked) {
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(ReadFile(dir.path / "ZWEI.TXT") == c.now, true);
      }
      EXPECT_EQ(testing::TemporaryFiles(dir.path), std::vector<std::string>());
    }
  }
}

// Whatever changes the old file while it is compared leaves it as that
// writer left it: the output is neither kept nor put together from two texts.
TEST(UnchangedOutput, FileChangedMeanwhileIsNeitherKeptNorCopied) {
  for (const bool differsLater : {false, true}) {
    SCOPED_TRACE(differsLater);
    TempDir dir;
    const fs::path list = dir.path / "L.TXT";
    WriteFile(list, "alte Zeile\r\n");
    OutputFile file;
    ASSERT_TRUE(CreateOutputFile(file, list.string()));
    KeepPreviousIfSame(file);
    WriteInPieces(file, "alte Zeile\r\n", 100);
    WriteFile(list, "anderswo geschrieben\r\n");
    if (differsLater) WriteInPieces(file, "neu\r\n", 100);
    EXPECT_FALSE(CommitOutputFile(file));
    EXPECT_EQ(ReadFile(list), "anderswo geschrieben\r\n");
    EXPECT_EQ(testing::TemporaryFiles(dir.path), std::vector<std::string>());
  }
}

}  // namespace
}  // namespace velkor
