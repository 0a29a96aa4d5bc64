#include "bbsdata/drive_mapping.h"

#include <gtest/gtest.h>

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
  const std::string d = (dir.path / "d").string();
  testing::WriteFile(dir.path / "d" / "files" / "upload" / "files.dat", "");
  testing::WriteFile(dir.path / "d" / "FILES" / "CDROM" / "FILES.DAT", "");
  const std::vector<DriveMapping> mappings = {{'D', d + "/"}, {'E', "/elsewhere"}};
  struct Case {
    std::string path;
    std::string mapped;
  };
  const std::vector<Case> cases = {
      {"D:\\FILES\\CDROM\\FILES.DAT", d + "/FILES/CDROM/FILES.DAT"},        // exists as written
      {"d:\\FILES\\UPLOAD\\FILES.DAT", d + "/files/upload/files.dat"},      // found ignoring case
      {"D:\\FILES\\MISSING\\FILES.DAT", d + "/FILES/MISSING/FILES.DAT"},    // named as tried
      {"E:\\X\\FILES.DAT", "/elsewhere/X/FILES.DAT"},
      {"C:\\MAX\\FILES.DAT", "C:\\MAX\\FILES.DAT"},                       // not mapped
      {"FILES.DAT", "FILES.DAT"},
      {"D:FILES.DAT", d + "/FILES.DAT"},
  };
  for (const Case& c : cases) EXPECT_EQ(MapDrivePath(c.path, mappings), c.mapped) << c.path;
  EXPECT_EQ(MapDrivePath("D:\\FILES\\FILES.DAT", {}), "D:\\FILES\\FILES.DAT");
}

}  // namespace
}  // namespace velkor
