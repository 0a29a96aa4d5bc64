// Runs with a site: the manifest takes away the pages a run no longer writes
// and nothing else, and a site folder or page that cannot be written ends
// the run with its message and exit status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
using testing::ChildOptions;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr char kBoard[] = R"~(
  area UTIL
    desc Werkzeuge
    download util/
    file A.ZIP
      size 100
      date 1990-02-01
      desc Erste Datei
  area ALT
    desc Alte Sachen
    download alt/
    file B.ZIP
      size 200
      date 1991-02-01
      desc Zweite Datei
)~";

constexpr char kOldList[] = "alte Liste\r\n";

// The board, last night's list and a configuration with the given lines.
void WriteBoard(const fs::path& root, const std::string& lines) {
  ASSERT_EQ(board::BuildBoard(kBoard, root, end_to_end::Today()), "");
  WriteFile(root / "L.TXT", kOldList);
  WriteFile(root / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\n" + lines);
}

testing::ChildEnd RunIn(const fs::path& root, ChildOptions options = {}) {
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  return testing::RunChildProgram(testing::VelkorBinary(), root, {"V.CFG"}, options);
}

std::string Banner(const std::string& configPath = "V.CFG") {
  return end_to_end::ConsoleBanner(configPath);
}

constexpr char kBothAreas[] = "Bearbeite ... Werkzeuge\nBearbeite ... Alte Sachen\n";

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SiteRun, MakesTheFolderWithItsParents) {
  TempDir dir;
  WriteBoard(dir.path, "HtmlOrdner a/b/www/\nHtmlSuche aus\n");
  const testing::ChildEnd end = RunIn(dir.path);
  EXPECT_EQ(end.result.output, Banner() + kBothAreas + "\nThat's all folks!\n");
  EXPECT_EQ(end.result.status, 0);
  EXPECT_EQ(FolderNames(dir.path / "a/b/www"),
            (std::vector<std::string>{".velkor-nacht", ".velkor-seiten", "alle.html", "alt.html", "index.html", "neu.html",
                                      "util.html"}));
}

// The second run leaves out the area ALT: its page goes, and so does a page
// of an earlier run named in the manifest. The sysop's files stay, and so
// does every name in the manifest that no run of ours could have written.
TEST(SiteRun, ManifestRemovesStalePagesOnly) {
  TempDir dir;
  WriteBoard(dir.path, "HtmlOrdner www\nHtmlSuche aus\n");
  ASSERT_EQ(RunIn(dir.path).result.status, 0);
  const fs::path www = dir.path / "www";
  ASSERT_TRUE(fs::exists(www / "alt.html"));
  for (const char* name : {"robots.txt", "logo.png", "eigene.html", "Alt.html"}) {
    WriteFile(www / name, "vom Sysop");
  }
  WriteFile(dir.path / "draussen.html", "nicht im Ordner");
  WriteFile(www / "frueher.2.html", "eine Seite von frueher");
  WriteFile(www / ".velkor-seiten", ReadFile(www / ".velkor-seiten") +
                                        "frueher.2.html\nrobots.txt\nAlt.html\n"
                                        "../draussen.html\n" +
                                        dir.path.string() + "/draussen.html\n");

  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\nHtmlOrdner www\nHtmlSuche aus\nAreaexclude ALT\n");
  const testing::ChildEnd end = RunIn(dir.path);
  EXPECT_EQ(end.result.output, Banner() + "Bearbeite ... Werkzeuge\n\nThat's all folks!\n");
  EXPECT_EQ(end.result.status, 0);
  EXPECT_EQ(FolderNames(www),
            (std::vector<std::string>{".velkor-nacht", ".velkor-seiten", "Alt.html", "alle.html", "eigene.html",
                                      "index.html", "logo.png", "neu.html", "robots.txt",
                                      "util.html"}));
  EXPECT_EQ(ReadFile(www / ".velkor-seiten"), "index.html\nneu.html\nalle.html\nutil.html\n");
  EXPECT_EQ(ReadFile(dir.path / "draussen.html"), "nicht im Ordner");
  EXPECT_EQ(ReadFile(www / "robots.txt"), "vom Sysop");
}

// The lists read a header that is a FIFO; the site, which would wait for a
// second writer, shows none.
TEST(SiteRun, HeaderFromAFifoIsForTheListsOnly) {
  TempDir dir;
  WriteBoard(dir.path, "HtmlOrdner www\nHtmlSuche aus\nFlistheader KOPF\n");
  ASSERT_EQ(mkfifo((dir.path / "KOPF").c_str(), 0600), 0);
  ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  testing::Child child = testing::StartChild(testing::VelkorBinary(), dir.path, {"V.CFG"}, options);
  const int writer = open((dir.path / "KOPF").c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "Kopfzeile\n", 10), 10);
  close(writer);
  const testing::ChildEnd end = testing::WaitChild(child, 60);
  EXPECT_FALSE(end.killedAfterTimeout);
  EXPECT_EQ(end.result.status, 0);
  EXPECT_EQ(ReadFile(dir.path / "L.TXT").substr(0, 11), "Kopfzeile\r\n");
  EXPECT_EQ(ReadFile(dir.path / "www" / "index.html").find("<pre"), std::string::npos);
}

TEST(SiteRun, FolderThatCannotBeMadeReplacesNoList) {
  TempDir dir;
  WriteBoard(dir.path, "HtmlOrdner L.TXT/www\nHtmlSuche aus\n");
  const testing::ChildEnd end = RunIn(dir.path);
  EXPECT_EQ(end.result.output,
            Banner() + "Err: Ich kann die Datei L.TXT/www nicht erstellen !?!\n");
  EXPECT_EQ(end.result.status, 1);
  EXPECT_EQ(ReadFile(dir.path / "L.TXT"), kOldList);
  EXPECT_EQ(FolderNames(dir.path),
            (std::vector<std::string>{"AREA.DAT", "L.TXT", "V.CFG", "alt", "util"}));
}

// A kernel file system takes no folder of pages: none is made there, and no
// list is replaced.
TEST(SiteRun, FolderOnAKernelFileSystemIsNotMade) {
  for (const char* folder : {"/proc/velkor/www", "/sys/velkor/www", "/proc"}) {
    SCOPED_TRACE(folder);
    TempDir dir;
    WriteBoard(dir.path, std::string("HtmlOrdner ") + folder + "\n");
    const testing::ChildEnd end = RunIn(dir.path);
    EXPECT_EQ(end.result.output,
              Banner() + "Err: Ich kann die Datei " + folder + " nicht erstellen !?!\n");
    EXPECT_EQ(end.result.status, 1);
    EXPECT_EQ(ReadFile(dir.path / "L.TXT"), kOldList);
  }
  EXPECT_FALSE(fs::exists("/sys/velkor"));
}

TEST(SiteRun, FolderThatIsAFile) {
  TempDir dir;
  WriteBoard(dir.path, "HtmlOrdner www\nHtmlSuche aus\n");
  WriteFile(dir.path / "www", "eine Datei");
  const testing::ChildEnd end = RunIn(dir.path);
  EXPECT_EQ(end.result.output, Banner() + "Err: Ich kann die Datei www nicht erstellen !?!\n");
  EXPECT_EQ(end.result.status, 1);
  EXPECT_EQ(ReadFile(dir.path / "L.TXT"), kOldList);
  EXPECT_EQ(ReadFile(dir.path / "www"), "eine Datei");
}

// A folder where no page may be created, run as nobody when the tests run
// as root (root may create files anywhere). The list may be written in place.
TEST(SiteRun, FolderThatCannotBeWrittenReplacesNoList) {
  TempDir dir;
  ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
  WriteBoard(dir.path, "HtmlOrdner www\nHtmlSuche aus\n");
  ASSERT_EQ(chmod((dir.path / "L.TXT").c_str(), 0666), 0);
  fs::create_directory(dir.path / "www");
  ASSERT_EQ(chmod((dir.path / "www").c_str(), 0555), 0);
  ChildOptions options;
  options.unprivileged = true;
  const testing::ChildEnd end = RunIn(dir.path, options);
  EXPECT_EQ(end.result.output, Banner() + "Err: Ich kann die Datei www nicht erstellen !?!\n");
  EXPECT_EQ(end.result.status, 1);
  EXPECT_EQ(ReadFile(dir.path / "L.TXT"), kOldList);
  EXPECT_EQ(FolderNames(dir.path / "www"), std::vector<std::string>());
  chmod((dir.path / "www").c_str(), 0755);
}

// util.html is a link to /dev/full: it is the sysop's, so nothing is written
// through it; the area takes the next free name and the run is complete.
TEST(SiteRun, PageThatIsALinkToADeviceIsLeftAlone) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  TempDir dir;
  WriteBoard(dir.path, "HtmlOrdner www\nHtmlSuche aus\n");
  fs::create_directory(dir.path / "www");
  fs::create_symlink("/dev/full", dir.path / "www" / "util.html");
  const testing::ChildEnd end = RunIn(dir.path);
  EXPECT_EQ(end.result.output, Banner() + kBothAreas + "\nThat's all folks!\n");
  EXPECT_EQ(end.result.status, 0);
  EXPECT_NE(ReadFile(dir.path / "L.TXT"), kOldList);
  EXPECT_NE(ReadFile(dir.path / "www" / "util-2.html").find("A.ZIP"), std::string::npos);
  EXPECT_NE(ReadFile(dir.path / "www" / "index.html").find("\"util-2.html\""), std::string::npos);
  EXPECT_EQ(fs::read_symlink(dir.path / "www" / "util.html"), "/dev/full");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Under a file-size limit that the list keeps and no page does, every page
// fails and stays as it was, and so does the run; the small manifest is
// written and names the old index, which is still there.
TEST(SiteRun, PagesOverAFileSizeLimit) {
  TempDir dir;
  WriteBoard(dir.path, "HtmlOrdner www\nHtmlSuche aus\n");
  fs::create_directory(dir.path / "www");
  WriteFile(dir.path / "www" / "index.html", "alte Seite");
  WriteFile(dir.path / "www" / ".velkor-seiten", "index.html\n");
  ChildOptions options;
  options.largestFile = 3000;
  const testing::ChildEnd end = RunIn(dir.path, options);
  EXPECT_EQ(end.result.output, Banner() + kBothAreas +
                                   "Err: Fehler beim Schreiben der Datei www/util.html !?!\n"
                                   "Err: Fehler beim Schreiben der Datei www/alt.html !?!\n"
                                   "Err: Fehler beim Schreiben der Datei www/index.html !?!\n"
                                   "Err: Fehler beim Schreiben der Datei www/neu.html !?!\n"
                                   "Err: Fehler beim Schreiben der Datei www/alle.html !?!\n");
  EXPECT_EQ(end.result.status, 1);
  EXPECT_NE(ReadFile(dir.path / "L.TXT"), kOldList);
  EXPECT_EQ(ReadFile(dir.path / "www" / "index.html"), "alte Seite");
  EXPECT_EQ(FolderNames(dir.path / "www"), (std::vector<std::string>{".velkor-seiten", "index.html"}));
  EXPECT_EQ(ReadFile(dir.path / "www" / ".velkor-seiten"), "index.html\n");
}

}  // namespace
}  // namespace velkor
