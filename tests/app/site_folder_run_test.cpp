// The site's folder is the sysop's: the program replaces or removes only the
// pages its manifest names, never follows a link in the folder, never opens
// anything but a regular file there, and never writes a page in place. Each
// case runs the built program and then looks at every file: bytes, mode,
// inode and link target.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/folder_snapshot.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ChildOptions;
using testing::FileState;
using testing::ReadFile;
using testing::Snapshot;
using testing::TemporaryFiles;
using testing::TempDir;
using testing::WriteFile;

constexpr char kBoard[] = R"~(
  area INFO
    desc Informationen
    download info/
    file README.TXT
      size 100
      date 1990-02-01
      desc Lies mich
  area ALT
    desc Alte Sachen
    download alt/
    file B.ZIP
      size 200
      date 1991-02-01
      desc Zweite Datei
)~";

constexpr char kOldList[] = "alte Liste\r\n";
constexpr char kSecret[] = "geheim\n";
constexpr char kBothAreas[] = "Bearbeite ... Informationen\nBearbeite ... Alte Sachen\n";

using Files = std::map<std::string, FileState>;

// The board, last night's list, a file outside the site that links may
// point at, and a configuration with the given lines.
void WriteBoard(const fs::path& root, const std::string& lines = "") {
  ASSERT_EQ(board::BuildBoard(kBoard, root, end_to_end::Today()), "");
  WriteFile(root / "L.TXT", kOldList);
  fs::create_directories(root / "draussen");
  WriteFile(root / "draussen" / "geheim.txt", kSecret);
  fs::create_directories(root / "www");
  WriteFile(root / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\nHtmlOrdner www\nHtmlSuche aus\n" + lines);
}

testing::ChildEnd RunIn(const fs::path& root, ChildOptions options = {}) {
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  options.timeoutSeconds = 30;  // a FIFO that holds the run must not hold the tests
  return testing::RunChildProgram(testing::VelkorBinary(), root, {"V.CFG"}, options);
}

std::string Banner() { return end_to_end::ConsoleBanner("V.CFG"); }

Files Without(Files files, const std::vector<std::string>& names) {
  for (const std::string& name : names) files.erase(name);
  return files;
}

// What may stand at a name of the site's folder; "listed" ones are in the
// manifest.
enum class Standing { kMissing, kOurPage, kSysopsFile, kLinkOutside, kListedLink, kFolder, kFifo };

struct Planted {
  std::string what;
  Standing standing;
};

const std::vector<Planted>& EveryStanding() {
  static const std::vector<Planted> standings = {
      {"missing", Standing::kMissing},
      {"our page", Standing::kOurPage},
      {"the sysop's file", Standing::kSysopsFile},
      {"link to a file outside", Standing::kLinkOutside},
      {"link the manifest lists", Standing::kListedLink},
      {"folder", Standing::kFolder},
      {"fifo", Standing::kFifo},
  };
  return standings;
}

// Plants `standing` at www/NAME and gives the manifest's lines for it.
std::string Plant(const fs::path& root, const std::string& name, Standing standing) {
  const fs::path path = root / "www" / name;
  switch (standing) {
    case Standing::kMissing: return "";
    case Standing::kOurPage: WriteFile(path, "<p>alte Seite</p>"); return name + "\n";
    case Standing::kSysopsFile: WriteFile(path, "<p>vom Sysop</p>"); return "";
    case Standing::kLinkOutside:
      fs::create_symlink("../draussen/geheim.txt", path);
      return "";
    case Standing::kListedLink:
      fs::create_symlink("../draussen/geheim.txt", path);
      return name + "\n";
    case Standing::kFolder:
      fs::create_directory(path);
      WriteFile(path / "darin.txt", "im Ordner");
      return "";
    case Standing::kFifo:
      EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
      return "";
  }
  return "";
}

bool IsOurs(Standing standing) {
  return standing == Standing::kMissing || standing == Standing::kOurPage;
}

// An area page's name: ours to write when nothing or our own page stands
// there, else the area takes the next free name. Nothing else of the folder
// or outside it changes, and no FIFO holds the run.
TEST(SiteFolderRun, WhatStandsAtAnAreaPagePath) {
  for (const Planted& planted : EveryStanding()) {
    SCOPED_TRACE(planted.what);
    TempDir dir;
    WriteBoard(dir.path);
    const std::string listed = Plant(dir.path, "info.html", planted.standing);
    WriteFile(dir.path / "www" / ".velkor-seiten", "index.html\n" + listed);
    const std::string page = IsOurs(planted.standing) ? "info.html" : "info-2.html";
    const std::vector<std::string> written = {"L.TXT",        "www/.velkor-seiten", "www/.velkor-nacht", "www/index.html",
                                              "www/neu.html", "www/alle.html",      "www/alt.html",
                                              "www/" + page};
    const Files before = Without(Snapshot(dir.path), written);

    const testing::ChildEnd end = RunIn(dir.path);

    EXPECT_FALSE(end.killedAfterTimeout);
    EXPECT_EQ(end.result.output, Banner() + kBothAreas + "\nThat's all folks!\n");
    EXPECT_EQ(end.result.status, 0);
    EXPECT_TRUE(Without(Snapshot(dir.path), written) == before) << "something else changed";
    EXPECT_NE(ReadFile(dir.path / "www" / page).find("README.TXT"), std::string::npos);
    EXPECT_NE(ReadFile(dir.path / "www/index.html").find("href=\"" + page + "\""), std::string::npos);
    EXPECT_EQ(ReadFile(dir.path / "www/.velkor-seiten"),
              "index.html\nneu.html\nalle.html\n" + page + "\nalt.html\n");
    EXPECT_EQ(ReadFile(dir.path / "draussen/geheim.txt"), kSecret);
    EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
  }
}

// An area whose later page would be a file of the sysop's takes the next
// free base for all of its pages.
TEST(SiteFolderRun, LaterPageOfTheSysopsTakesTheWholeBase) {
  TempDir dir;
  ASSERT_EQ(board::BuildBoard(R"~(
    area INFO
      desc Informationen
      download info/
      file README.TXT
        size 100
        date 1990-02-01
        copies 1001
  )~", dir.path, end_to_end::Today()), "");
  fs::create_directory(dir.path / "www");
  WriteFile(dir.path / "www/info.2.html", "<p>vom Sysop</p>");
  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\nHtmlOrdner www\nHtmlSuche aus\n");

  const testing::ChildEnd end = RunIn(dir.path);

  EXPECT_EQ(end.result.status, 0);
  EXPECT_FALSE(fs::exists(dir.path / "www/info.html"));
  EXPECT_EQ(ReadFile(dir.path / "www/info.2.html"), "<p>vom Sysop</p>");
  EXPECT_EQ(ReadFile(dir.path / "www/.velkor-seiten"),
            "index.html\nneu.html\nalle.html\nalle.2.html\ninfo-2.html\ninfo-2.2.html\n");
}

// index.html, neu.html, a later page of the new files (neu.N.html), the
// feed when one is written, or the manifest that is the sysop's: no page is
// written, removed or begun and nothing in the folder changes, not even an
// old page that would be stale or a leftover; the lists and the catalogue
// are written, and the run names the file and ends with 1.
TEST(SiteFolderRun, SitesOwnFileOfTheSysopsLeavesTheFolderAlone) {
  struct Case {
    std::string name;
    Planted planted;
  };
  std::vector<Case> cases;
  for (const std::string name : {"index.html", "neu.html", "neu.2.html", "neu.73.html", "neu.atom"}) {
    for (const Planted& planted : EveryStanding()) {
      if (!IsOurs(planted.standing)) cases.push_back({name, planted});
    }
  }
  for (const Planted& planted : EveryStanding()) {
    // A regular file at the manifest's name is the manifest.
    if (!IsOurs(planted.standing) && planted.standing != Standing::kSysopsFile &&
        planted.standing != Standing::kListedLink) {
      cases.push_back({".velkor-seiten", planted});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + ": " + c.planted.what);
    TempDir dir;
    WriteBoard(dir.path, "JsonListe K.JSON\nHtmlAdresse https://box.example/dateien/\n");
    WriteFile(dir.path / "K.JSON", "alter Katalog");
    const std::string listed = Plant(dir.path, c.name, c.planted.standing);
    if (c.name != ".velkor-seiten") {
      WriteFile(dir.path / "www/.velkor-seiten", "frueher.html\n" + listed);
    }
    WriteFile(dir.path / "www/frueher.html", "<p>eine Seite von frueher</p>");
    WriteFile(dir.path / "www/.velkor-tmp.alt.html.Ab3dE9", "ein Rest");
    const Files site = Snapshot(dir.path / "www");

    const testing::ChildEnd end = RunIn(dir.path);

    EXPECT_FALSE(end.killedAfterTimeout);
    EXPECT_EQ(end.result.output,
              Banner() + kBothAreas + "Err: Die Datei www/" + c.name +
                  " ist nicht von Velkor; die Seiten werden nicht geschrieben !?!\n");
    EXPECT_EQ(end.result.status, 1);
    EXPECT_TRUE(testing::SameIncludingTimes(Snapshot(dir.path / "www"), site))
        << "the site's folder changed";
    EXPECT_NE(ReadFile(dir.path / "L.TXT"), kOldList);
    EXPECT_NE(ReadFile(dir.path / "K.JSON"), "alter Katalog");
    EXPECT_EQ(ReadFile(dir.path / "draussen/geheim.txt"), kSecret);
  }
}

// Without HtmlAdresse no feed is written, so a neu.atom of the sysop's is
// only one more file of the folder, and stays as it is.
TEST(SiteFolderRun, SysopsFeedWithoutAddressStays) {
  TempDir dir;
  WriteBoard(dir.path);
  WriteFile(dir.path / "www/neu.atom", "<feed>vom Sysop</feed>");
  const testing::ChildEnd end = RunIn(dir.path);
  EXPECT_EQ(end.result.output, Banner() + kBothAreas + "\nThat's all folks!\n");
  EXPECT_EQ(end.result.status, 0);
  EXPECT_EQ(ReadFile(dir.path / "www/neu.atom"), "<feed>vom Sysop</feed>");
  EXPECT_EQ(ReadFile(dir.path / "www/.velkor-seiten").find("neu.atom"), std::string::npos);
}

// A page the sysop wrote by hand is neither replaced when an area of its
// name appears nor removed when the area goes.
TEST(SiteFolderRun, SysopsOwnPageOutlivesAnAreaOfItsName) {
  TempDir dir;
  WriteBoard(dir.path);
  fs::remove(dir.path / "www");
  fs::create_directory(dir.path / "www");
  WriteFile(dir.path / "www/info.html", "<p>Meine Infos</p>");
  WriteFile(dir.path / "www/logo.png", "PNG");

  testing::ChildEnd end = RunIn(dir.path);
  EXPECT_EQ(end.result.status, 0);
  EXPECT_EQ(ReadFile(dir.path / "www/info.html"), "<p>Meine Infos</p>");
  EXPECT_NE(ReadFile(dir.path / "www/info-2.html").find("README.TXT"), std::string::npos);

  WriteFile(dir.path / "V.CFG",
            "AreaDat AREA.DAT\nFlistname L.TXT\nHtmlOrdner www\nHtmlSuche aus\nAreaexclude INFO\n");
  end = RunIn(dir.path);
  EXPECT_EQ(end.result.status, 0);
  EXPECT_EQ(ReadFile(dir.path / "www/info.html"), "<p>Meine Infos</p>");
  EXPECT_EQ(ReadFile(dir.path / "www/logo.png"), "PNG");
  EXPECT_FALSE(fs::exists(dir.path / "www/info-2.html"));
  EXPECT_EQ(ReadFile(dir.path / "www/.velkor-seiten"), "index.html\nneu.html\nalle.html\nalt.html\n");
}

// A folder that takes no new file (run as nobody when the tests run as
// root): the site fails before any list is replaced, and every old page
// stays as it was; nothing is written in place.
TEST(SiteFolderRun, FolderClosedToNewFilesKeepsEveryOldPage) {
  TempDir dir;
  ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
  WriteBoard(dir.path);
  ASSERT_EQ(RunIn(dir.path).result.status, 0);
  WriteFile(dir.path / "L.TXT", kOldList);
  ASSERT_EQ(chmod((dir.path / "L.TXT").c_str(), 0666), 0);
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path / "www")) {
    ASSERT_EQ(chmod(entry.path().c_str(), 0666), 0);
  }
  ASSERT_EQ(chmod((dir.path / "www").c_str(), 0555), 0);
  const Files site = Snapshot(dir.path / "www");
  ChildOptions options;
  options.unprivileged = true;

  const testing::ChildEnd end = RunIn(dir.path, options);

  EXPECT_EQ(end.result.output, Banner() + "Err: Ich kann die Datei www nicht erstellen !?!\n");
  EXPECT_EQ(end.result.status, 1);
  EXPECT_TRUE(testing::SameIncludingTimes(Snapshot(dir.path / "www"), site)) << "a page changed";
  EXPECT_EQ(ReadFile(dir.path / "L.TXT"), kOldList);
  chmod((dir.path / "www").c_str(), 0755);
}

// The run waits at its footer, a FIFO, with every area page in place but
// not the index: killed there, it has listed every page it put in place, so
// the next run takes them for its own.
TEST(SiteFolderRun, KilledRunLeavesEveryPageItWroteListed) {
  TempDir dir;
  WriteBoard(dir.path, "Flistdowner FIFO\n");
  ASSERT_EQ(mkfifo((dir.path / "FIFO").c_str(), 0600), 0);
  ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  testing::Child child = testing::StartChild(testing::VelkorBinary(), dir.path, {"V.CFG"}, options);
  for (int wait = 0; wait < 1000 && !fs::exists(dir.path / "www/alt.html"); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(fs::exists(dir.path / "www/info.html"));
  kill(child.pid, SIGKILL);
  EXPECT_EQ(testing::WaitChild(child).signal, SIGKILL);
  EXPECT_EQ(ReadFile(dir.path / "www/.velkor-seiten"), "info.html\nalt.html\n");

  fs::remove(dir.path / "FIFO");
  WriteFile(dir.path / "FIFO", "Fuss\n");
  const testing::ChildEnd end = RunIn(dir.path);

  EXPECT_EQ(end.result.status, 0);
  EXPECT_EQ(ReadFile(dir.path / "www/.velkor-seiten"), "index.html\nneu.html\nalle.html\ninfo.html\nalt.html\n");
  EXPECT_FALSE(fs::exists(dir.path / "www/info-2.html"));
  EXPECT_EQ(TemporaryFiles(dir.path), std::vector<std::string>());
}

// A stale page that cannot be removed (it belongs to root, in a sticky
// folder, and the run is nobody's) stays listed and is named, with exit 1,
// and the next run that can removes it.
TEST(SiteFolderRun, StalePageThatCannotBeRemovedStaysListed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give the page to another user";
  TempDir dir;
  ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
  WriteBoard(dir.path);
  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname www/L.TXT\nHtmlOrdner www\nHtmlSuche aus\n");
  ASSERT_EQ(chmod((dir.path / "www").c_str(), 01777), 0);
  ChildOptions options;
  options.unprivileged = true;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  const auto run = [&] {
    return testing::RunChildProgram(testing::VelkorBinary(), dir.path, {"V.CFG"}, options);
  };
  ASSERT_EQ(run().result.status, 0);
  ASSERT_EQ(chown((dir.path / "www/alt.html").c_str(), 0, 0), 0);
  WriteFile(dir.path / "V.CFG",
            "AreaDat AREA.DAT\nFlistname www/L.TXT\nHtmlOrdner www\nHtmlSuche aus\nAreaexclude ALT\n");

  testing::ChildEnd end = run();

  EXPECT_EQ(end.result.output, Banner() + "Bearbeite ... Informationen\n" +
                                   "Err: Ich kann die Datei www/alt.html nicht loeschen !?!\n");
  EXPECT_EQ(end.result.status, 1);
  EXPECT_TRUE(fs::exists(dir.path / "www/alt.html"));
  EXPECT_EQ(ReadFile(dir.path / "www/.velkor-seiten"), "index.html\nneu.html\nalle.html\ninfo.html\nalt.html\n");

  ASSERT_EQ(chown((dir.path / "www/alt.html").c_str(), testing::kNobody, testing::kNobody), 0);
  end = run();
  EXPECT_EQ(end.result.status, 0);
  EXPECT_FALSE(fs::exists(dir.path / "www/alt.html"));
  EXPECT_EQ(ReadFile(dir.path / "www/.velkor-seiten"), "index.html\nneu.html\nalle.html\ninfo.html\n");
}

// A list or the catalogue whose path is a file the site writes (a page,
// the manifest, a temporary file) is refused before anything is written,
// however the path reaches the site's folder.
TEST(SiteFolderRun, ListOnAPagePathIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string lines;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Flistname www/index.html\nHtmlOrdner www\nHtmlSuche aus\n",
       "Err: Die Liste www/index.html ist dieselbe Datei wie www/index.html !?!\n"},
      {"Flistname L.TXT\nNeuFlistname www/neu.html\nHtmlOrdner www\nHtmlSuche aus\n",
       "Err: Die Liste www/neu.html ist dieselbe Datei wie www/neu.html !?!\n"},
      {"Flistname L.TXT\nJsonListe www/neu.html\nHtmlOrdner www\nHtmlSuche aus\n",
       "Err: Die Liste www/neu.html ist dieselbe Datei wie www/neu.html !?!\n"},
      {"Flistname www/.velkor-seiten\nHtmlOrdner www\nHtmlSuche aus\n",
       "Err: Die Liste www/.velkor-seiten ist dieselbe Datei wie www/.velkor-seiten !?!\n"},
      // A name any area's page could have, whether or not such an area exists.
      {"Flistname www/werkzeuge.2.html\nHtmlOrdner www\nHtmlSuche aus\n",
       "Err: Die Liste www/werkzeuge.2.html ist dieselbe Datei wie www/werkzeuge.2.html !?!\n"},
      // A later page of the new files, and the feed, whether or not they are written.
      {"Flistname L.TXT\nNeuFlistname www/neu.2.html\nHtmlOrdner www\nHtmlSuche aus\n",
       "Err: Die Liste www/neu.2.html ist dieselbe Datei wie www/neu.2.html !?!\n"},
      {"Flistname L.TXT\nJsonListe www/neu.atom\nHtmlOrdner www\nHtmlSuche aus\n",
       "Err: Die Liste www/neu.atom ist dieselbe Datei wie www/neu.atom !?!\n"},
      {"Flistname www/.velkor-tmp.info.html.Ab3dE9\nHtmlOrdner www\nHtmlSuche aus\n",
       "Err: Die Liste www/.velkor-tmp.info.html.Ab3dE9 ist dieselbe Datei wie "
       "www/.velkor-tmp.info.html.Ab3dE9 !?!\n"},
      // The page as the site shows it, however the list names it.
      {"Flistname ./draussen/../www/index.html\nHtmlOrdner www/\nHtmlSuche aus\n",
       "Err: Die Liste ./draussen/../www/index.html ist dieselbe Datei wie www/index.html !?!\n"},
      {"Flistname LINK.TXT\nHtmlOrdner www\nHtmlSuche aus\n",
       "Err: Die Liste LINK.TXT ist dieselbe Datei wie www/info.html !?!\n"},
      {"Flistname www/index.html\nHtmlOrdner SITE\nHtmlSuche aus\n",
       "Err: Die Liste www/index.html ist dieselbe Datei wie SITE/index.html !?!\n"},
      // A site's folder that does not exist yet.
      {"Flistname neu/www/index.html\nHtmlOrdner neu/www\nHtmlSuche aus\n",
       "Err: Die Liste neu/www/index.html ist dieselbe Datei wie neu/www/index.html !?!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    TempDir dir;
    WriteBoard(dir.path);
    WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\n" + c.lines);
    WriteFile(dir.path / "www/index.html", "<p>alte Seite</p>");
    WriteFile(dir.path / "www/.velkor-seiten", "index.html\n");
    fs::create_symlink("www/info.html", dir.path / "LINK.TXT");
    fs::create_symlink("www", dir.path / "SITE");
    const Files before = Snapshot(dir.path);

    const testing::ChildEnd end = RunIn(dir.path);

    EXPECT_EQ(end.result.output, Banner() + c.message);
    EXPECT_EQ(end.result.status, 1);
    EXPECT_TRUE(testing::SameIncludingTimes(Snapshot(dir.path), before)) << "something changed";
  }
}

// Any other name in the site's folder may take a list.
TEST(SiteFolderRun, ListBesideThePages) {
  TempDir dir;
  WriteBoard(dir.path);
  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname www/LISTE.TXT\nHtmlOrdner www\nHtmlSuche aus\n");
  const testing::ChildEnd end = RunIn(dir.path);
  EXPECT_EQ(end.result.output, Banner() + kBothAreas + "\nThat's all folks!\n");
  EXPECT_EQ(end.result.status, 0);
  EXPECT_TRUE(fs::exists(dir.path / "www/LISTE.TXT"));
  EXPECT_EQ(ReadFile(dir.path / "www/.velkor-seiten"), "index.html\nneu.html\nalle.html\ninfo.html\nalt.html\n");
}

// HtmlOrdner itself may be a link: that is the sysop's choice.
TEST(SiteFolderRun, SiteFolderThatIsALinkIsFollowed) {
  TempDir dir;
  WriteBoard(dir.path);
  fs::create_directory(dir.path / "echt");
  fs::create_symlink("echt", dir.path / "SITE");
  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\nHtmlOrdner SITE\nHtmlSuche aus\n");

  const testing::ChildEnd end = RunIn(dir.path);

  EXPECT_EQ(end.result.status, 0);
  EXPECT_TRUE(fs::is_symlink(dir.path / "SITE"));
  EXPECT_EQ(ReadFile(dir.path / "echt/.velkor-seiten"), "index.html\nneu.html\nalle.html\ninfo.html\nalt.html\n");
}

}  // namespace
}  // namespace velkor
