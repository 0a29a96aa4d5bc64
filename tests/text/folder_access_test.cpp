// Whether a folder can take a new file or be made, told without making
// anything: read-only and kernel file systems included.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "text/folder_access.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFile;

// Paths relative to a folder holding a file, a subfolder and links.
void MakeFolder(const fs::path& dir) {
  WriteFile(dir / "LISTE.TXT", "alt\n");
  fs::create_directory(dir / "ordner");
  fs::create_symlink("fehlt/L.TXT", dir / "INS-LEERE.TXT");
  fs::create_symlink("ordner", dir / "ZUM-ORDNER");
  fs::create_symlink("LISTE.TXT", dir / "ZUR-LISTE.TXT");
}

TEST(FolderAccess, StateOfAFolder) {
  TempDir dir;
  MakeFolder(dir.path);
  EXPECT_EQ(ExamineFolder(dir.path.string()), FolderState::kTakesNewFiles);
  EXPECT_EQ(ExamineFolder((dir.path / "ZUM-ORDNER").string()), FolderState::kTakesNewFiles);
  EXPECT_EQ(ExamineFolder((dir.path / "fehlt").string()), FolderState::kMissing);
  EXPECT_EQ(ExamineFolder((dir.path / "LISTE.TXT").string()), FolderState::kNotAFolder);
  EXPECT_EQ(ExamineFolder("/proc"), FolderState::kPseudo);
  EXPECT_EQ(ExamineFolder("/proc/self"), FolderState::kPseudo);
}

TEST(FolderAccess, MakingAFolderMeetsItsNearestAncestor) {
  TempDir dir;
  MakeFolder(dir.path);
  struct Case {
    std::string folder;  // below the temporary folder
    bool exists;
    std::string existing;
    FolderState state;
  };
  const std::vector<Case> cases = {
      {"ordner", true, "ordner", FolderState::kTakesNewFiles},
      {"ordner/a/b/", false, "ordner", FolderState::kTakesNewFiles},
      {"neu/www", false, "", FolderState::kTakesNewFiles},
      {"LISTE.TXT/www", false, "LISTE.TXT", FolderState::kNotAFolder},
      {"LISTE.TXT", true, "LISTE.TXT", FolderState::kNotAFolder},
      // A link to nowhere stands in the way of a folder.
      {"INS-LEERE.TXT/www", false, "INS-LEERE.TXT", FolderState::kNotAFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const FolderForecast forecast = ForeseeFolderCreation((dir.path / c.folder).string());
    EXPECT_EQ(forecast.exists, c.exists);
    EXPECT_EQ(forecast.existing,
              c.existing.empty() ? dir.path.string() : (dir.path / c.existing).string());
    EXPECT_EQ(forecast.state, c.state);
  }
  const FolderForecast proc = ForeseeFolderCreation("/proc/nope/www");
  EXPECT_FALSE(proc.exists);
  EXPECT_EQ(proc.existing, "/proc");
  EXPECT_EQ(proc.state, FolderState::kPseudo);
}

}  // namespace
}  // namespace velkor
