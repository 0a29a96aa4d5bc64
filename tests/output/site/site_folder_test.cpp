#include "output/site/site_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "text/folders.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

struct OpenedFolder {
  explicit OpenedFolder(const fs::path& path) : fd(OpenFolder(path.string())) {}
  ~OpenedFolder() { close(fd); }
  int fd;
};

// What may stand at a name of the site's folder; "listed" names are in the
// manifest.
enum class Standing { kMissing, kOurFile, kSysopsFile, kLinkOutside, kListedLink, kFolder, kFifo };

void Make(Standing standing, const fs::path& path, const fs::path& outside) {
  switch (standing) {
    case Standing::kMissing: break;
    case Standing::kOurFile:
    case Standing::kSysopsFile: WriteFile(path, "<p>alt</p>"); break;
    case Standing::kLinkOutside:
    case Standing::kListedLink: fs::create_symlink(outside, path); break;
    case Standing::kFolder: fs::create_directory(path); break;
    case Standing::kFifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
  }
}

TEST(SiteFolder, WhoseEachEntryIs) {
  struct Case {
    std::string what;
    Standing standing;
    SiteFileOwner owner;
  };
  const std::vector<Case> cases = {
      {"missing", Standing::kMissing, SiteFileOwner::kNobody},
      {"our regular file", Standing::kOurFile, SiteFileOwner::kProgram},
      {"the sysop's regular file", Standing::kSysopsFile, SiteFileOwner::kSysop},
      {"link to outside", Standing::kLinkOutside, SiteFileOwner::kSysop},
      {"link the manifest lists", Standing::kListedLink, SiteFileOwner::kSysop},
      {"folder", Standing::kFolder, SiteFileOwner::kSysop},
      {"fifo", Standing::kFifo, SiteFileOwner::kSysop},
  };
  for (const std::string name : {"info.html", "index.html", "neu.html"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(name + ": " + c.what);
      TempDir dir;
      fs::create_directory(dir.path / "www");
      WriteFile(dir.path / "geheim.txt", "geheim");
      Make(c.standing, dir.path / "www" / name, dir.path / "geheim.txt");
      const bool listed = c.standing == Standing::kOurFile || c.standing == Standing::kListedLink;
      NameSet manifest = {"anders.html"};
      if (listed) manifest.Insert(name);
      OpenedFolder folder(dir.path / "www");
      EXPECT_EQ(OwnerOfSiteFile(folder.fd, name, manifest), c.owner);
      EXPECT_EQ(ReadFile(dir.path / "geheim.txt"), "geheim");
    }
  }
}

TEST(SiteFolder, TheManifestIsOursWhenItIsARegularFile) {
  struct Case {
    Standing standing;
    SiteFileOwner owner;
  };
  for (const Case& c : std::vector<Case>{{Standing::kMissing, SiteFileOwner::kNobody},
                                         {Standing::kSysopsFile, SiteFileOwner::kProgram},
                                         {Standing::kLinkOutside, SiteFileOwner::kSysop},
                                         {Standing::kFolder, SiteFileOwner::kSysop},
                                         {Standing::kFifo, SiteFileOwner::kSysop}}) {
    SCOPED_TRACE(static_cast<int>(c.standing));
    TempDir dir;
    Make(c.standing, dir.path / ".velkor-seiten", dir.path / "anderswo");
    OpenedFolder folder(dir.path);
    EXPECT_EQ(OwnerOfSiteFile(folder.fd, ".velkor-seiten", {}), c.owner);
  }
}

TEST(SiteFolder, FixedNamesOfTheSysops) {
  TempDir dir;
  WriteFile(dir.path / "index.html", "vom Sysop");
  WriteFile(dir.path / "neu.html", "unsere");
  WriteFile(dir.path / "neu.2.html", "unsere");
  WriteFile(dir.path / "neu.10.html", "vom Sysop");
  fs::create_symlink("neu.html", dir.path / "neu.3.html");
  WriteFile(dir.path / "neu.01.html", "kein Name der Seiten");
  WriteFile(dir.path / "neu.atom", "vom Sysop");
  SiteManifest manifest;
  manifest.pages = {"neu.html", "neu.2.html", "neu.3.html"};
  OpenedFolder folder(dir.path);
  EXPECT_EQ(SysopsFixedNames(folder.fd, manifest, false),
            (std::vector<std::string>{"index.html", "neu.3.html", "neu.10.html"}));
  manifest.sysops = true;
  EXPECT_EQ(SysopsFixedNames(folder.fd, manifest, true),
            (std::vector<std::string>{"index.html", "neu.3.html", "neu.10.html", "neu.atom",
                                      ".velkor-seiten"}));
  manifest.pages.Insert("neu.atom");
  manifest.pages.Insert("index.html");
  manifest.pages.Insert("neu.10.html");
  manifest.sysops = false;
  EXPECT_EQ(SysopsFixedNames(folder.fd, manifest, true), (std::vector<std::string>{"neu.3.html"}));
}

TEST(SiteFolder, NamesTheSiteMayWrite) {
  for (const char* name : {"index.html", "neu.html", "neu.2.html", "neu.atom", "util.html",
                           "util.2.html", ".velkor-seiten", ".velkor-tmp.index.html.Ab12Cd"}) {
    EXPECT_TRUE(IsSiteFileName(name)) << name;
  }
  for (const char* name : {"LISTE.TXT", "robots.txt", "Util.html", "logo.png", ".velkor-tmp.x",
                           ".index.html.Ab12Cd", "index.htm"}) {
    EXPECT_FALSE(IsSiteFileName(name)) << name;
  }
}

TEST(SiteFolder, StalePageGoesOnlyWhenItIsARegularFile) {
  struct Case {
    std::string what;
    Standing standing;
    StalePage outcome;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"missing", Standing::kMissing, StalePage::kGone, false},
      {"regular file", Standing::kOurFile, StalePage::kGone, false},
      {"link", Standing::kListedLink, StalePage::kNotOurs, true},
      {"folder", Standing::kFolder, StalePage::kNotOurs, true},
      {"fifo", Standing::kFifo, StalePage::kNotOurs, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFile(dir.path / "ziel.txt", "bleibt");
    Make(c.standing, dir.path / "alt.html", dir.path / "ziel.txt");
    OpenedFolder folder(dir.path);
    EXPECT_EQ(RemoveStalePage(folder.fd, "alt.html"), c.outcome);
    EXPECT_EQ(fs::exists(fs::symlink_status(dir.path / "alt.html")), c.stays);
    EXPECT_EQ(ReadFile(dir.path / "ziel.txt"), "bleibt");
  }
}

// Foreseen from the same looks, nothing removed: a regular file would go, a
// link, folder or FIFO is left to the sysop. Whoever owns the folder may
// remove whatever stands in it.
TEST(SiteFolder, StalePageForeseenWithoutRemoving) {
  struct Case {
    std::string what;
    Standing standing;
    StalePage outcome;
  };
  const std::vector<Case> cases = {
      {"missing", Standing::kMissing, StalePage::kGone},
      {"regular file", Standing::kOurFile, StalePage::kGone},
      {"link", Standing::kListedLink, StalePage::kNotOurs},
      {"folder", Standing::kFolder, StalePage::kNotOurs},
      {"fifo", Standing::kFifo, StalePage::kNotOurs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFile(dir.path / "ziel.txt", "bleibt");
    Make(c.standing, dir.path / "alt.html", dir.path / "ziel.txt");
    OpenedFolder folder(dir.path);
    EXPECT_EQ(ForeseeStalePage(folder.fd, "alt.html"), c.outcome);
    EXPECT_EQ(MayRemoveEntry(folder.fd, "alt.html"), c.standing != Standing::kMissing);
    EXPECT_EQ(fs::exists(fs::symlink_status(dir.path / "alt.html")), c.standing != Standing::kMissing);
  }
}

// The first page of an area's base that the sysop holds, in page order.
TEST(SiteFolder, SysopsPageOfABase) {
  TempDir dir;
  WriteFile(dir.path / "util.html", "<p>unsere</p>");
  WriteFile(dir.path / "util.3.html", "<p>des Sysops</p>");
  fs::create_directory(dir.path / "info.2.html");
  OpenedFolder folder(dir.path);
  const NameSet manifest = {"util.html"};
  EXPECT_EQ(SysopsPageOfBase(folder.fd, "util", 2, manifest), std::nullopt);
  EXPECT_EQ(SysopsPageOfBase(folder.fd, "util", 3, manifest), "util.3.html");
  EXPECT_EQ(SysopsPageOfBase(folder.fd, "util", 3, {}), "util.html");
  EXPECT_EQ(SysopsPageOfBase(folder.fd, "info", 1, manifest), std::nullopt);
  EXPECT_EQ(SysopsPageOfBase(folder.fd, "info", 2, manifest), "info.2.html");
}

}  // namespace
}  // namespace velkor
