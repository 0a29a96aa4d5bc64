#include "output/site/site_manifest.h"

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

std::vector<std::string> Names(const NameSet& names) {
  std::vector<std::string> out;
  for (const std::string_view name : names) out.emplace_back(name);
  return out;
}

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A folder's descriptor for the length of a test.
struct OpenedFolder {
  explicit OpenedFolder(const fs::path& path) : fd(OpenFolder(path.string())) {}
  ~OpenedFolder() { close(fd); }
  int fd;
};

TEST(SiteManifest, Paths) {
  EXPECT_EQ(SitePath("www", "index.html"), "www/index.html");
  EXPECT_EQ(SitePath("/srv/www/", "index.html"), "/srv/www/index.html");
}

TEST(SiteManifest, ReadsOnlyPageNames) {
  TempDir dir;
  OpenedFolder folder(dir.path);
  EXPECT_TRUE(ReadManifest(folder.fd).pages.Empty());
  EXPECT_FALSE(ReadManifest(folder.fd).sysops);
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
  const SiteManifest manifest = ReadManifest(folder.fd);
  EXPECT_FALSE(manifest.sysops);
  EXPECT_EQ(Names(manifest.pages),
            (std::vector<std::string>{"index.html", "util.html", "util.2.html"}));
}

// Only a regular file is read, never through a link; anything else at the
// manifest's name is the sysop's, and a FIFO there does not hold the run.
TEST(SiteManifest, AnythingButARegularFileIsTheSysops) {
  struct Case {
    std::string what;
    void (*make)(const fs::path& manifest, const fs::path& outside);
  };
  const std::vector<Case> cases = {
      {"link", [](const fs::path& manifest, const fs::path& outside) {
         fs::create_symlink(outside, manifest);
       }},
      {"dangling link", [](const fs::path& manifest, const fs::path&) {
         fs::create_symlink("nirgends", manifest);
       }},
      {"folder", [](const fs::path& manifest, const fs::path&) { fs::create_directory(manifest); }},
      {"fifo", [](const fs::path& manifest, const fs::path&) {
         ASSERT_EQ(mkfifo(manifest.c_str(), 0600), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directory(dir.path / "www");
    WriteFile(dir.path / "draussen", "index.html\nutil.html\n");
    c.make(dir.path / "www" / ".velkor-seiten", dir.path / "draussen");
    OpenedFolder folder(dir.path / "www");
    const SiteManifest manifest = ReadManifest(folder.fd);
    EXPECT_TRUE(manifest.sysops);
    EXPECT_TRUE(manifest.pages.Empty());
  }
}

TEST(SiteManifest, NamesAreListedBeforeTheirPagesAndTheEndListsWhatIsThere) {
  TempDir dir;
  OpenedFolder folder(dir.path);
  WriteFile(dir.path / ".velkor-seiten", "alt.html\n");
  ASSERT_EQ(chmod((dir.path / ".velkor-seiten").c_str(), 0444), 0);
  ManifestWriter writer;
  const NameSet pages = {"alt.html", "index.html"};
  ASSERT_TRUE(StartManifest(writer, folder.fd, "www/.velkor-seiten", pages));
  EXPECT_EQ(ReadFile(dir.path / ".velkor-seiten"), "alt.html\nindex.html\n");
  EXPECT_TRUE(ListInManifest(writer, "index.html"));
  EXPECT_TRUE(ListInManifest(writer, "util.html"));
  EXPECT_TRUE(ListInManifest(writer, "util.html"));
  EXPECT_EQ(ReadFile(dir.path / ".velkor-seiten"), "alt.html\nindex.html\nutil.html\n");
  ASSERT_TRUE(FinishManifest(writer, folder.fd, "www/.velkor-seiten", "index.html\nutil.html\n"));
  EXPECT_EQ(ReadFile(dir.path / ".velkor-seiten"), "index.html\nutil.html\n");
  struct stat info {};
  ASSERT_EQ(stat((dir.path / ".velkor-seiten").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// A run that lists the same pages leaves the manifest as it was, its time
// too; the first name it adds writes it anew, before its page is in place.
TEST(SiteManifest, SamePagesLeaveTheManifestUntouched) {
  TempDir dir;
  OpenedFolder folder(dir.path);
  const fs::path path = dir.path / ".velkor-seiten";
  WriteFile(path, "index.html\nutil.html\n");
  const struct timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  const auto unchanged = [&] {
    struct stat now {};
    return stat(path.c_str(), &now) == 0 && now.st_ino == before.st_ino &&
           now.st_mtim.tv_sec == before.st_mtim.tv_sec && now.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
  };
  const SiteManifest manifest = ReadManifest(folder.fd);
  EXPECT_EQ(Names(manifest.pages), (std::vector<std::string>{"index.html", "util.html"}));

  ManifestWriter writer;
  ASSERT_TRUE(StartManifest(writer, folder.fd, "www/.velkor-seiten", manifest.pages));
  EXPECT_TRUE(ListInManifest(writer, "util.html"));
  ASSERT_TRUE(FinishManifest(writer, folder.fd, "www/.velkor-seiten", "index.html\nutil.html\n"));
  EXPECT_TRUE(unchanged());

  ASSERT_TRUE(StartManifest(writer, folder.fd, "www/.velkor-seiten", manifest.pages));
  EXPECT_TRUE(ListInManifest(writer, "alt.html"));
  EXPECT_FALSE(unchanged());
  EXPECT_EQ(ReadFile(path), "index.html\nutil.html\nalt.html\n");
  ASSERT_TRUE(FinishManifest(writer, folder.fd, "www/.velkor-seiten", "alt.html\nindex.html\n"));
  EXPECT_EQ(ReadFile(path), "alt.html\nindex.html\n");
}

}  // namespace
}  // namespace velkor
