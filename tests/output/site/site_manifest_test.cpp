#include "output/site/site_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(SiteManifest, Paths) {
  EXPECT_EQ(SitePath("www", "index.html"), "www/index.html");
  EXPECT_EQ(SitePath("/srv/www/", "index.html"), "/srv/www/index.html");
}

TEST(SiteManifest, ReadsOnlyPageNames) {
  TempDir dir;
  const std::string folder = dir.path.string();
  EXPECT_TRUE(ReadManifest(folder).empty());
  WriteFile(dir.path / ".velkor-seiten",
            "index.html\n"
            "util.html\r\n"
            "../../etc/passwd\n"
            "robots.txt\n"
            "sub/util.html\n"
            "\n"
            // A long line whose tail looks like a page name is no name.
            + std::string(600, 'x') + "tail.html\n" +
            "util.2.html");
  EXPECT_EQ(ReadManifest(folder),
            (std::unordered_set<std::string>{"index.html", "util.html", "util.2.html"}));
}

TEST(SiteManifest, WritesOneNameALine) {
  TempDir dir;
  ASSERT_TRUE(WriteManifest(dir.path.string(), {"index.html", "neu.html", "a.html"}));
  EXPECT_EQ(ReadFile(dir.path / ".velkor-seiten"), "index.html\nneu.html\na.html\n");
}

TEST(SiteManifest, RemovesOnlyStalePages) {
  TempDir dir;
  for (const char* name : {"alt.html", "neu.html", "robots.txt", "keep.html"}) {
    WriteFile(dir.path / name, "x");
  }
  fs::create_directory(dir.path / "ordner.html");
  RemoveStalePages(dir.path.string(),
                   {"alt.html", "neu.html", "robots.txt", "ordner.html", "weg.html"},
                   {"neu.html", "index.html"});
  EXPECT_FALSE(fs::exists(dir.path / "alt.html"));
  EXPECT_TRUE(fs::exists(dir.path / "neu.html"));
  EXPECT_TRUE(fs::exists(dir.path / "robots.txt"));
  EXPECT_TRUE(fs::exists(dir.path / "keep.html"));
  EXPECT_TRUE(fs::is_directory(dir.path / "ordner.html"));
}

}  // namespace
}  // namespace velkor
