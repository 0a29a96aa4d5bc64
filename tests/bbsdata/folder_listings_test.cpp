#include "bbsdata/folder_listings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// A folder let go is looked up name by name and finds what its listing
// found: the few names that need the listing are kept.
TEST(FolderListings, NamesFoundTheSameAfterTheListingIsLetGo) {
  testing::TempDir dir;
  for (const char* name : {"README.TXT", "fdn0412.zip", "Mixed.Zip", "twin.zip", "TWIN.ZIP",
                           "m\xC3\xA4rz.zip", "2026"}) {
    testing::WriteFile(dir.path / name, "");
  }
  const std::string folder = dir.path.string();
  const std::vector<std::string> asked = {
      "README.TXT", "readme.txt", "FDN0412.ZIP", "fdn0412.zip", "MIXED.ZIP", "mixed.zip",
      "Mixed.Zip",  "Twin.Zip",   "twin.zip",    "TWIN.ZIP",    "M\xC3\x84RZ.ZIP",
      "m\xC3\xA4rz.zip", "2026",  "FEHLT.ZIP",   ".",           "..",  "",  "a/b"};
  FolderListings listings;
  const FolderId id = *IdentifyPath(listings, folder);
  std::vector<std::string> listed;
  for (const std::string& name : asked) {
    listed.push_back(EntryIgnoringCase(listings, folder, id, name).value_or("-"));
  }
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "README.TXT", "README.TXT", "fdn0412.zip", "fdn0412.zip", "Mixed.Zip",
                        "Mixed.Zip", "Mixed.Zip", listed[7], "twin.zip", "TWIN.ZIP", "-",
                        "m\xC3\xA4rz.zip", "2026", "-", "-", "-", "-", "-"}));
  EXPECT_TRUE(listed[7] == "twin.zip" || listed[7] == "TWIN.ZIP");

  ForgetListing(listings, id);
  const FolderNames& kept = listings.folders.at(id);
  EXPECT_FALSE(kept.listed);
  std::vector<std::string> keptNames = kept.names;
  std::sort(keptNames.begin(), keptNames.end());
  EXPECT_EQ(keptNames, (std::vector<std::string>{"Mixed.Zip", "TWIN.ZIP", "twin.zip"}));
  for (std::size_t i = 0; i < asked.size(); ++i) {
    SCOPED_TRACE(asked[i]);
    EXPECT_EQ(EntryIgnoringCase(listings, folder, id, asked[i]).value_or("-"), listed[i]);
  }
  EXPECT_EQ(EntriesIgnoringCase(listings, folder, id, "readme.txt"),
            (std::vector<std::string>{folder + "/README.TXT"}));
  EXPECT_EQ(EntriesIgnoringCase(listings, folder, id, "twin.zip").front(), folder + "/twin.zip");
  EXPECT_EQ(EntriesIgnoringCase(listings, folder, id, "twin.zip").size(), 2u);
}

// The names kept of the folders let go never outgrow the largest listing:
// a folder that would make them is forgotten whole and read again.
TEST(FolderListings, KeptNamesStayBoundedByTheLargestListing) {
  testing::TempDir dir;
  for (const char* name : {"a/Eins.Zip", "a/Zwei.Zip", "b/Drei.Zip", "b/Vier.Zip"}) {
    testing::WriteFile(dir.path / name, "");
  }
  FolderListings listings;
  const std::string a = (dir.path / "a").string();
  const std::string b = (dir.path / "b").string();
  const FolderId idA = *IdentifyPath(listings, a);
  const FolderId idB = *IdentifyPath(listings, b);
  EXPECT_EQ(EntryIgnoringCase(listings, a, idA, "EINS.ZIP").value_or("-"), "Eins.Zip");
  ForgetListing(listings, idA);
  EXPECT_EQ(listings.namesKept, 2u);
  EXPECT_EQ(EntryIgnoringCase(listings, b, idB, "DREI.ZIP").value_or("-"), "Drei.Zip");
  ForgetListing(listings, idB);
  EXPECT_EQ(listings.folders.count(idB), 0u);
  EXPECT_EQ(listings.namesKept, 2u);
  EXPECT_EQ(EntryIgnoringCase(listings, a, idA, "ZWEI.ZIP").value_or("-"), "Zwei.Zip");
  EXPECT_EQ(EntryIgnoringCase(listings, b, idB, "VIER.ZIP").value_or("-"), "Vier.Zip");
}

}  // namespace
}  // namespace velkor
