#include "bbsdata/drive_mapping.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

TEST(ParseDriveMapping, Forms) {
  struct Case {
    std::string value;
    bool valid;
    char drive;
    std::string folder;
  };
  const std::vector<Case> cases = {
      {"D: /srv/bbs/d", true, 'D', "/srv/bbs/d"},
      {"d:\t\t/srv/bbs/d ", true, 'D', "/srv/bbs/d "},
      {"E: relative/folder", true, 'E', "relative/folder"},
      {"D:/srv", false, 0, ""},
      {"D: ", false, 0, ""},
      {"1: /x", false, 0, ""},
      {"DD /x", false, 0, ""},
      {"", false, 0, ""},
  };
  for (const Case& c : cases) {
    const std::optional<DriveMapping> mapping = ParseDriveMapping(c.value);
    ASSERT_EQ(mapping.has_value(), c.valid) << c.value;
    if (!mapping) continue;
    EXPECT_EQ(mapping->drive, c.drive);
    EXPECT_EQ(mapping->folder, c.folder);
  }
}

TEST(MapDrivePath, ReplacesTheDriveAndFindsPartsWithoutRegardToCase) {
  testing::TempDir dir;
  const std::filesystem::path folder = dir.path / "d";
  const std::string d = folder.string();
  testing::WriteFile(folder / "files" / "upload" / "files.dat", "");
  testing::WriteFile(folder / "FILES" / "CDROM" / "FILES.DAT", "");
  // Two folders that differ only in case; only one of them has only.dat.
  testing::WriteFile(folder / "Twin" / "both.dat", "");
  testing::WriteFile(folder / "twin" / "both.dat", "");
  testing::WriteFile(folder / "twin" / "only.dat", "");
  // Two links that differ only in case lead back to their own folder.
  testing::WriteFile(folder / "loop" / "files.dat", "");
  std::filesystem::create_directory_symlink(".", folder / "loop" / "a");
  std::filesystem::create_directory_symlink(".", folder / "loop" / "A");
  std::string endlessPath = "D:\\LOOP";
  std::string endlessMapped = d + "/LOOP";
  for (int level = 0; level < 40; ++level) {
    endlessPath += "\\a";
    endlessMapped += "/a";
  }

  const std::vector<DriveMapping> mappings = {{'D', d + "/"}, {'E', "/elsewhere"}};
  struct Case {
    std::string path;
    std::string mapped;
  };
  const std::vector<Case> cases = {
      {"D:\\FILES\\CDROM\\FILES.DAT", d + "/FILES/CDROM/FILES.DAT"},        // exists as written
      {"d:\\FILES\\UPLOAD\\FILES.DAT", d + "/files/upload/files.dat"},      // found ignoring case
      {"D:\\Files\\Upload\\Files.Dat", d + "/files/upload/files.dat"},
      {"D:\\Twin\\BOTH.DAT", d + "/Twin/both.dat"},                         // exact case first
      {"D:\\twin\\BOTH.DAT", d + "/twin/both.dat"},
      {"D:\\Twin\\ONLY.DAT", d + "/twin/only.dat"},                         // then the other one
      {"D:\\TWIN\\ONLY.DAT", d + "/twin/only.dat"},
      {"D:\\LOOP\\A\\a\\A\\FILES.DAT", d + "/loop/A/a/A/files.dat"},        // through the links
      {endlessPath + "\\FILES.DMP", endlessMapped + "/FILES.DMP"},          // every spelling fails
      {"D:\\FILES\\MISSING\\FILES.DAT", d + "/FILES/MISSING/FILES.DAT"},    // named as tried
      {"D:\\TWIN\\NONE.DAT", d + "/TWIN/NONE.DAT"},
      {"E:\\X\\FILES.DAT", "/elsewhere/X/FILES.DAT"},
      {"C:\\MAX\\FILES.DAT", "C:\\MAX\\FILES.DAT"},                       // not mapped
      {"FILES.DAT", "FILES.DAT"},
      {"D:FILES.DAT", d + "/FILES.DAT"},
  };
  // Alone, and after every earlier lookup of the same run.
  FolderListings run;
  for (const Case& c : cases) {
    FolderListings alone;
    EXPECT_EQ(MapDrivePath(c.path, mappings, alone), c.mapped) << c.path;
    EXPECT_EQ(MapDrivePath(c.path, mappings, run), c.mapped) << c.path;
  }
  EXPECT_EQ(MapDrivePath("D:\\FILES\\FILES.DAT", {}, run), "D:\\FILES\\FILES.DAT");
}

TEST(MapDrivePath, ListsEachFolderOncePerRun) {
  // A file put into a folder after a lookup listed it stays unseen by that
  // run's later lookups, which keep the first listing; a new run sees it.
  testing::TempDir dir;
  const std::filesystem::path area = dir.path / "d" / "files" / "area";
  const std::vector<DriveMapping> mappings = {{'D', (dir.path / "d").string()}};
  testing::WriteFile(area / "files.dat", "");
  FolderListings run;
  EXPECT_EQ(MapDrivePath("D:\\FILES\\AREA\\FILES.DAT", mappings, run),
            (area / "files.dat").string());

  testing::WriteFile(area / "files.dmp", "");
  EXPECT_EQ(MapDrivePath("D:\\FILES\\AREA\\FILES.DMP", mappings, run),
            (dir.path / "d" / "FILES" / "AREA" / "FILES.DMP").string());
  FolderListings nextRun;
  EXPECT_EQ(MapDrivePath("D:\\FILES\\AREA\\FILES.DMP", mappings, nextRun),
            (area / "files.dmp").string());
}

}  // namespace
}  // namespace velkor
