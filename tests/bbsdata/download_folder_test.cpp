#include "bbsdata/download_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// Drive D lives in `d`, its folders in lower case as a copy to Linux leaves
// them; drive E is a CD that is not in the drive.
struct Drives {
  testing::TempDir dir;
  std::vector<DriveMapping> mappings;
  Drives() {
    testing::WriteFile(dir.path / "d" / "files" / "upload" / "fdn0412.zip", "");
    testing::WriteFile(dir.path / "d" / "files" / "upload" / "README.TXT", "");
    testing::WriteFile(dir.path / "d" / "files" / "upload" / "Mixed.Zip", "");
    // Two names that differ only in case: the board's own spelling wins.
    testing::WriteFile(dir.path / "d" / "files" / "upload" / "twin.zip", "");
    testing::WriteFile(dir.path / "d" / "files" / "upload" / "TWIN.ZIP", "");
    testing::WriteFile(dir.path / "d" / "files" / "upload" / "tools" / "pkzip.exe", "");
    // An umlaut, once saved as UTF-8 and once as the board's own byte.
    testing::WriteFile(dir.path / "d" / "files" / "upload" / "m\xC3\xA4rz.zip", "");
    testing::WriteFile(dir.path / "d" / "files" / "upload" / "\x94L.ZIP", "");
    mappings = {DriveMapping{'D', (dir.path / "d").string()},
                DriveMapping{'E', (dir.path / "cd").string()}};
  }
};

TEST(DownloadFolder, FoundThroughTheDriveWithTheCaseOnDisk) {
  Drives drives;
  const std::string d = (drives.dir.path / "d").string();
  struct Case {
    std::string downloadPath;
    bool found;
    std::string path;
    std::string boardPath;
  };
  const std::vector<Case> cases = {
      {"D:\\FILES\\UPLOAD\\", true, d + "/files/upload", "D:\\files\\upload\\"},
      {"d:\\Files\\Upload", true, d + "/files/upload", "d:\\files\\upload"},
      {"D:FILES\\\\UPLOAD\\", true, d + "/files/upload", "D:files\\\\upload\\"},
      {"D:/files/upload/", true, d + "/files/upload/", "D:/files/upload/"},
      {"D:\\", true, d + "/", "D:\\"},
      // Not on disk: the CD is out, the folder is gone, the drive is not mapped.
      {"E:\\UTIL\\", false, "", ""},
      {"D:\\FILES\\FEHLT\\", false, "", ""},
      {"C:\\MAX\\", false, "", ""},
      {"", false, "", ""},
      // A file is no folder.
      {"D:\\FILES\\UPLOAD\\README.TXT", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downloadPath);
    FolderListings listings;
    const DownloadFolder folder = FindDownloadFolder(c.downloadPath, drives.mappings, listings);
    EXPECT_EQ(folder.found, c.found);
    if (!folder.found) continue;
    EXPECT_EQ(folder.path, c.path);
    EXPECT_EQ(folder.boardPath, c.boardPath);
  }
}

TEST(DownloadFolder, HostPathsAreUsedAsWritten) {
  testing::TempDir dir;
  testing::WriteFile(dir.path / "Upload" / "a.zip", "");
  FolderListings listings;
  const std::string written = (dir.path / "Upload").string() + "/";
  const DownloadFolder folder = FindDownloadFolder(written, {}, listings);
  EXPECT_TRUE(folder.found);
  EXPECT_EQ(folder.boardPath, written);
  EXPECT_FALSE(FindDownloadFolder((dir.path / "upload").string() + "/", {}, listings).found);
}

TEST(DownloadFolder, FileNamesWithTheCaseOnDisk) {
  Drives drives;
  FolderListings listings;
  const DownloadFolder folder =
      FindDownloadFolder("D:\\FILES\\UPLOAD\\", drives.mappings, listings);
  ASSERT_TRUE(folder.found);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"FDN0412.ZIP", "fdn0412.zip"},
      {"fdn0412.zip", "fdn0412.zip"},
      {"README.TXT", "README.TXT"},
      {"MIXED.ZIP", "Mixed.Zip"},
      {"TWIN.ZIP", "TWIN.ZIP"},
      {"twin.zip", "twin.zip"},
      {"Twin.Zip", "TWIN.ZIP"},
      {"TOOLS\\PKZIP.EXE", "tools/pkzip.exe"},
      {"tools/PKZIP.EXE", "tools/pkzip.exe"},
      // The board's code page 437 bytes, found as their UTF-8 or as
      // themselves: the folder's bytes either way.
      {"M\x84RZ.ZIP", "m\xC3\xA4rz.zip"},
      {"\x94l.zip", "\x94L.ZIP"},
      // Missing: no such file, a folder below that is a file, a folder, no name.
      {"FEHLT.ZIP", ""},
      {"README.TXT\\X", ""},
      {"TOOLS\\", ""},
      {"TOOLS\\\\PKZIP.EXE", ""},
      {"\\FDN0412.ZIP", ""},
      {"", ""},
  };
  for (const auto& [name, onDisk] : cases) {
    SCOPED_TRACE(name);
    const std::optional<std::string> found = FileNameOnDisk(listings, folder, name);
    EXPECT_EQ(found.value_or(""), onDisk);
  }
  // Each folder is listed once a run: what changes on disk afterwards is not
  // looked at again.
  fs::remove(drives.dir.path / "d" / "files" / "upload" / "fdn0412.zip");
  EXPECT_EQ(FileNameOnDisk(listings, folder, "FDN0412.ZIP").value_or(""), "fdn0412.zip");
}

}  // namespace
}  // namespace velkor
