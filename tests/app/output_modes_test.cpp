// The mode of what a run writes: a new page, feed, list or catalogue gets
// 0666 less the umask, one that replaces the run's own file keeps that
// file's mode, and none takes the mode or owner of a file that another user
// may have set: one of another user's, or one with a second name elsewhere.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr char kConfig[] =
    "AreaDat AREA.DAT\nFlistname L.TXT\nJsonListe K.JSON\nHtmlOrdner www\n"
    "HtmlAdresse https://box.example/dateien/\n";
constexpr char kPrivate[] = "<p>privat</p>\n";

testing::ChildEnd RunIn(const fs::path& root) {
  testing::ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  options.umask = 027;
  return testing::RunChildProgram(testing::VelkorBinary(), root, {"V.CFG"}, options);
}

struct stat StatOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

TEST(OutputModes, OnlyTheRunsOwnFilesPassTheirModeOn) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  using testing::kNobody;
  TempDir dir;
  ASSERT_EQ(board::BuildBoard(end_to_end::kTwoAreaBoard, dir.path, end_to_end::Today()), "");
  WriteFile(dir.path / "V.CFG", kConfig);
  ASSERT_EQ(RunIn(dir.path).result.status, 0);
  // A file of nobody's outside the site, 0600, which a page becomes a
  // second name of.
  fs::create_directory(dir.path / "draussen");
  WriteFile(dir.path / "draussen/privat.html", kPrivate);
  ASSERT_EQ(chmod((dir.path / "draussen/privat.html").c_str(), 0600), 0);
  ASSERT_EQ(chown((dir.path / "draussen/privat.html").c_str(), kNobody, kNobody), 0);
  fs::remove(dir.path / "www/index.html");
  fs::create_hard_link(dir.path / "draussen/privat.html", dir.path / "www/index.html");
  struct Case {
    std::string file;
    uid_t owner;      // -1: as the first run left it
    mode_t mode;
    mode_t expected;  // after the second run, whose umask is 027
  };
  const std::vector<Case> cases = {
      {"www/index.html", static_cast<uid_t>(-1), 0600, 0640},  // a second name of nobody's file
      {"www/neu.atom", kNobody, 0606, 0640},
      {"K.JSON", kNobody, 0666, 0640},
      {"www/up.html", 0, 0604, 0604},
      {"L.TXT", 0, 0604, 0604},
      {"www/neu.html", 0, 0, 0640},  // removed: made anew
  };
  for (const Case& c : cases) {
    const fs::path path = dir.path / c.file;
    if (c.mode == 0) {
      fs::remove(path);
      continue;
    }
    if (c.owner != static_cast<uid_t>(-1)) {
      ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
  }

  const testing::ChildEnd end = RunIn(dir.path);

  EXPECT_EQ(end.result.status, 0) << end.result.output;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const struct stat info = StatOf(dir.path / c.file);
    EXPECT_EQ(info.st_mode & 07777, c.expected);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_nlink, 1u);
  }
  const struct stat outside = StatOf(dir.path / "draussen/privat.html");
  EXPECT_EQ(ReadFile(dir.path / "draussen/privat.html"), kPrivate);
  EXPECT_EQ(outside.st_mode & 07777, 0600u);
  EXPECT_EQ(outside.st_uid, kNobody);
}

}  // namespace
}  // namespace velkor
