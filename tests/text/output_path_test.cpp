/*
 * Walks relative output paths and checks where each walk ends, how the path reads once links are
 * replaced, and which folder and last name it came to. The process's current folder is switched to
 * a temporary one for the walk, as the paths count from there. A walk that reaches its goal hands
 * over an open folder descriptor, which the caller has to close.
 */
#include "text/output_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFile;

// The path walked from `dir` as the current folder.
ReachedPath ReachFrom(const fs::path& dir, const std::string& path) {
  // The current folder belongs to the whole process. If it stayed in a temporary folder that is
  // then removed, the next current_path() would throw.
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  ReachedPath reached = ReachOutputPath(path);
  fs::current_path(before);
  return reached;
}

TEST(OutputPath, WalksNameByNameAndFollowsTheRunsOwnLinks) {
  TempDir dir;
  fs::create_directories(dir.path / "a/b");
  WriteFile(dir.path / "a/b/L.TXT", "x");
  fs::create_symlink("a/b", dir.path / "ZU-B");
  fs::create_symlink("b/L.TXT", dir.path / "a/ZUR-LISTE");
  fs::create_symlink(dir.path / "a", dir.path / "ABSOLUT");
  fs::create_symlink("SCHLEIFE", dir.path / "SCHLEIFE");
  struct Case {
    std::string path;
    PathEnd end;
    std::string text;
    std::string folderPath;
    std::string name;
    bool exists;
  };
  const std::string absolute = (dir.path / "a").string();
  // The text keeps its spelling, doubled slashes and dots included, except where a link is
  // replaced. ABSOLUT/ZUR-LISTE first becomes the absolute path of a/ZUR-LISTE; that link's target
  // b/L.TXT counts from the link's own folder, which gives a/b/L.TXT.
  const std::vector<Case> cases = {
      {"a/b/L.TXT", PathEnd::kReached, "a/b/L.TXT", "a/b", "L.TXT", true},
      {"L.TXT", PathEnd::kReached, "L.TXT", ".", "L.TXT", false},
      {"./a//b/./NEU.TXT", PathEnd::kReached, "./a//b/./NEU.TXT", "./a//b/.", "NEU.TXT", false},
      {"a/b/../b/L.TXT", PathEnd::kReached, "a/b/../b/L.TXT", "a/b/../b", "L.TXT", true},
      {"ZU-B/L.TXT", PathEnd::kReached, "a/b/L.TXT", "a/b", "L.TXT", true},
      {"a/ZUR-LISTE", PathEnd::kReached, "a/b/L.TXT", "a/b", "L.TXT", true},
      {"ABSOLUT/ZUR-LISTE", PathEnd::kReached, absolute + "/b/L.TXT", absolute + "/b", "L.TXT",
       true},
      {"a/b", PathEnd::kReached, "a/b", "a", "b", true},  // the caller refuses a folder
      {"a/b/", PathEnd::kNoName, "a/b/", "a/b", "", false},
      {"a/..", PathEnd::kNoName, "a/..", "a", "", false},
      {"FEHLT/L.TXT", PathEnd::kFolderMissing, "FEHLT/L.TXT", "FEHLT", "", false},
      {"a/b/L.TXT/X", PathEnd::kFolderMissing, "a/b/L.TXT/X", "a/b/L.TXT", "", false},
      {"SCHLEIFE", PathEnd::kLinkLoop, "SCHLEIFE", ".", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const ReachedPath reached = ReachFrom(dir.path, c.path);
    EXPECT_EQ(reached.end, c.end);
    EXPECT_EQ(reached.text, c.text);
    EXPECT_EQ(reached.folderPath, c.folderPath);
    EXPECT_EQ(reached.name, c.name);
    EXPECT_EQ(reached.exists, c.exists);
    // Only kReached comes with a descriptor; with any other end there is nothing to close.
    EXPECT_EQ(reached.folder >= 0, c.end == PathEnd::kReached);
    if (reached.folder >= 0) close(reached.folder);
  }
}

TEST(OutputPath, AnotherUsersLinkIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  TempDir dir;
  fs::create_directory(dir.path / "offen");
  // Set with chmod because the umask would take bits from a mode given at creation.
  ASSERT_EQ(chmod((dir.path / "offen").c_str(), 0777), 0);
  fs::create_symlink("/etc", dir.path / "offen/ZIEL");
  // lchown changes the link itself; chown would follow it and give /etc to the other user.
  ASSERT_EQ(lchown((dir.path / "offen/ZIEL").c_str(), 65534, 65534), 0);

  const ReachedPath reached = ReachFrom(dir.path, "offen/ZIEL/L.TXT");

  EXPECT_EQ(reached.end, PathEnd::kDoubtedLink);
  EXPECT_EQ(reached.folder, -1);
  // The walk stops at the link and reports that entry, so the owner is the link's and not that of
  // /etc.
  EXPECT_EQ(reached.doubted.path, "offen/ZIEL");
  EXPECT_EQ(reached.doubted.folderPath, "offen");
  EXPECT_EQ(reached.doubted.doubt, EntryDoubt::kFolderAll);
  EXPECT_EQ(reached.doubted.entry.st_uid, 65534u);
}

TEST(OutputPath, FolderIsMadeWhereItIsMissing) {
  TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path);
  fs::create_directory("da");
  fs::create_symlink("da", "ZU-DA");
  // The link is followed before anything is made, so neu/www appears below da, and the text keeps
  // its final slash. The flag allows the making; without it, not even the first missing folder is
  // created.
  const ReachedPath made = ReachOutputFolder("ZU-DA/neu/www/", true);
  const ReachedPath missing = ReachOutputFolder("fehlt/www", false);
  fs::current_path(before);

  EXPECT_EQ(made.end, PathEnd::kReached);
  EXPECT_EQ(made.text, "da/neu/www/");
  EXPECT_TRUE(fs::is_directory(dir.path / "da/neu/www"));
  EXPECT_GE(made.folder, 0);
  if (made.folder >= 0) close(made.folder);
  EXPECT_EQ(missing.end, PathEnd::kFolderMissing);
  EXPECT_FALSE(fs::exists(dir.path / "fehlt"));
}

}  // namespace
}  // namespace velkor
