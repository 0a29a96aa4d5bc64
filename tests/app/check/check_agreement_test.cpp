// The verdict of `velkor --check` and the run that follows agree: for each
// configuration and board the check ends with status 1 for a reason that
// makes the run fail exactly when the run then ends with status 1. A Fehler
// that lets the run go through (it publishes what was meant to be hidden, or
// links wrongly) still makes the check end with 1, and says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/site_tools.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ChildOptions;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr char kBoard[] = R"~(
  area UPLOAD
    desc Uploads
    download up/
    file NEU.ZIP
      desc Neu
    file ZUKUNFT.ZIP
      dosdate 0xFF9F
  area PRIVAT
    desc Privat
    download priv/
    file GEHEIM.ZIP
  area CDROM
    desc CD
    download cdrom/
    nodatabase
)~";

constexpr char kBase[] = "AreaDat AREA.DAT\nFlistname L.TXT\nAreaexclude PRIV\n";

enum class Verdict {
  kClean,     // no Fehler: exit 0
  kNotMeant,  // a Fehler, but the run goes through
  kRunFails,  // a Fehler for which the run ends with status 1
};

// The verdict the check's last line gives.
Verdict VerdictOf(const std::string& report) {
  if (report.find("der Lauf wuerde mit Rueckgabewert 1 enden.\n") != std::string::npos) {
    return Verdict::kRunFails;
  }
  if (report.find("der Lauf wuerde durchlaufen, aber nicht wie gedacht.\n") != std::string::npos) {
    return Verdict::kNotMeant;
  }
  return Verdict::kClean;
}

struct Row {
  std::string name;
  std::string config;  // after kBase, or the whole configuration when `whole`
  Verdict verdict;
  int runStatus;
  std::function<void(const fs::path&)> prepare = nullptr;
  bool whole = false;
  bool unprivileged = false;
  bool sampleBoard = false;
  std::string temporaryFolder = {};   // TMPDIR for both, when not empty
  std::optional<bool> listReplaced = {};  // whether the run replaced L.TXT, when that matters
  std::uintmax_t largestFile = 0;         // a file-size limit for both, standing for a full disk
  std::string board = {};                 // the board, when not kBoard
};

void MakeBoard(const fs::path& dir, const Row& row) {
  if (row.sampleBoard) {
    const fs::path sample = testing::SampleBoardFolder();
    ASSERT_EQ(board::BuildBoard(ReadFile(sample / "board.txt"), dir, end_to_end::Today()), "");
    for (const char* name : {"VELKOR.CFG", "KOPF.TXT", "FUSS.TXT"}) {
      fs::copy_file(sample / name, dir / name);
    }
    return;
  }
  ASSERT_EQ(board::BuildBoard(row.board.empty() ? kBoard : row.board, dir, end_to_end::Today()),
            "");
  WriteFile(dir / "VELKOR.CFG", row.whole ? row.config : kBase + row.config);
  WriteFile(dir / "L.TXT", "alte Liste\r\n");
}

testing::ProcessResult RunVelkor(const fs::path& dir, const Row& row,
                                 const std::vector<std::string>& arguments) {
  ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  options.unprivileged = row.unprivileged;
  options.temporaryFolder = row.temporaryFolder;
  options.largestFile = row.largestFile;
  options.timeoutSeconds = 60;
  return testing::RunChildProgram(testing::VelkorBinary(), dir, arguments, options).result;
}

// A sticky site folder whose manifest is nobody's and whose files `roots`
// are root's; the old list may be written by all.
std::function<void(const fs::path&)> StickySite(const std::string& manifest,
                                                const std::vector<std::string>& roots) {
  return [=](const fs::path& dir) {
    chmod((dir / "L.TXT").c_str(), 0666);
    fs::create_directory(dir / "www");
    chmod((dir / "www").c_str(), 01777);
    WriteFile(dir / "www/.velkor-seiten", manifest);
    chown((dir / "www/.velkor-seiten").c_str(), testing::kNobody, testing::kNobody);
    for (const std::string& name : roots) {
      if (name != ".velkor-seiten") WriteFile(dir / "www" / name, "<p>alt</p>\n");
      chown((dir / "www" / name).c_str(), 0, 0);
    }
  };
}

TEST(CheckAgreement, VerdictAndRunAgree) {
  const bool root = geteuid() == 0;
  const std::vector<Row> rows = {
      {"sample board, an area without its database", "", Verdict::kClean, 0, nullptr, false,
       false, true},
      {"a missing area database", "Areainclude CDROM\nAreainclude UP\n",
       Verdict::kClean, 0},
      {"a footer that is a device", "Flistdowner /dev/null\n", Verdict::kClean, 0},
      // Would fail.
      {"no AreaDat", "Flistname L.TXT\n", Verdict::kRunFails, 1, nullptr, true},
      {"no Flistname", "AreaDat AREA.DAT\n", Verdict::kRunFails, 1, nullptr, true},
      {"a missing area file", "AreaDat FEHLT.DAT\nFlistname L.TXT\n", Verdict::kRunFails, 1,
       nullptr, true},
      {"a list path that is a dangling link into a missing folder", "Flistname LINK.TXT\n",
       Verdict::kRunFails, 1,
       [](const fs::path& dir) { fs::create_symlink("fehlt/L.TXT", dir / "LINK.TXT"); }},
      {"a list in a missing folder", "NeuFlistname FEHLT/N.TXT\n", Verdict::kRunFails, 1},
      {"a list that is a folder", "JsonListe up\n", Verdict::kRunFails, 1},
      {"the new-files list is an area's FILES.DMP", "NeuFlistname up/FILES.DMP\n",
       Verdict::kRunFails, 1},
      {"the catalogue is an area's FILES.DAT", "JsonListe up/FILES.DAT\n", Verdict::kRunFails,
       1},
      {"the main list is an area's FILES.DMP", "Flistname up/FILES.DMP\n", Verdict::kRunFails,
       1},
      {"the new-files list is the configuration", "NeuFlistname VELKOR.CFG\n",
       Verdict::kRunFails, 1},
      {"the catalogue is the main list", "JsonListe ./L.TXT\n", Verdict::kRunFails, 1},
      {"an empty NeuFlistname", "NeuFlistname\n", Verdict::kRunFails, 1},
      {"an empty JsonListe", "JsonListe \n", Verdict::kRunFails, 1},
      {"an empty HtmlOrdner", "HtmlOrdner\n", Verdict::kRunFails, 1},
      {"index.html is a folder", "HtmlOrdner www\n", Verdict::kRunFails, 1,
       [](const fs::path& dir) { fs::create_directories(dir / "www/index.html"); }},
      // The sysop's own page at index.html: the site is left alone, the
      // lists are written, and the run ends with 1.
      {"index.html is the sysop's", "HtmlOrdner www\n", Verdict::kRunFails, 1,
       [](const fs::path& dir) { WriteFile(dir / "www/index.html", "<p>Meine Seite</p>\n"); },
       false, false, false, "", true},
      {"a list on a page path", "JsonListe www/index.html\nHtmlOrdner www\n", Verdict::kRunFails,
       1},
      {"the site's manifest is a folder", "HtmlOrdner www\n", Verdict::kRunFails, 1,
       [](const fs::path& dir) { fs::create_directories(dir / "www/.velkor-seiten"); }},
      // An area page the sysop holds: the area takes another name.
      {"an area page is a folder", "HtmlOrdner www\n", Verdict::kClean, 0,
       [](const fs::path& dir) { fs::create_directories(dir / "www/upload.html"); }},
      {"an area page is the sysop's file", "HtmlOrdner www\n", Verdict::kClean, 0,
       [](const fs::path& dir) { WriteFile(dir / "www/upload.html", "<p>Meine</p>\n"); }},
      {"a title in UTF-8", "HtmlOrdner www\nHtmlTitel Gr\u00FC\u00DF Gott\n", Verdict::kClean, 0},
      {"a header in UTF-8", "HtmlOrdner www\nFlistheader K.TXT\n", Verdict::kClean, 0,
       [](const fs::path& dir) { WriteFile(dir / "K.TXT", "Gr\u00FC\u00DFe \u2013 Box\n"); }},
      {"a header in Windows-1252", "HtmlOrdner www\nFlistheader K.TXT\n", Verdict::kClean, 0,
       [](const fs::path& dir) { WriteFile(dir / "K.TXT", "Gr\xFC\xDF" "e f\xFCr alle\n"); }},
      {"a footer with ANSI colours", "HtmlOrdner www\nFlistdowner F.TXT\n", Verdict::kClean, 0,
       [](const fs::path& dir) { WriteFile(dir / "F.TXT", "\x1B[1;33mGelb\x1B[0m\n"); }},
      {"an area known to be offline", "Areaoffline CD\n", Verdict::kClean, 0},
      {"a board path on a drive that no Laufwerk maps", "", Verdict::kClean, 0, nullptr, false,
       false, false, "", {}, 0,
       std::string(kBoard) + "  area DOS\n    desc DOS\n    download D:\\FILES\\DOS\\\n"
                             "    nodatabase\n"},
      {"a line longer than 500 characters", std::string(600, ';') + "\n", Verdict::kClean, 0},
      // Without end, the footer fills the lists until the disk is full; a
      // limit of 4 MiB a file stands for the disk here.
      {"an endless footer", "Flistdowner /dev/zero\n", Verdict::kRunFails, 1, nullptr, false,
       false, false, "", false, 4 * 1024 * 1024},
      {"a site folder below a file", "HtmlOrdner L.TXT/www\n", Verdict::kRunFails, 1},
      {"a site folder in /proc", "HtmlOrdner /proc/nope/www\n", Verdict::kRunFails, 1},
      {"a later new-files page of the sysop's", "HtmlOrdner www\n", Verdict::kRunFails, 1,
       [](const fs::path& dir) { WriteFile(dir / "www/neu.3.html", "<p>Meins</p>\n"); }},
      {"a feed of the sysop's", "HtmlOrdner www\nHtmlAdresse https://box.example/\n",
       Verdict::kRunFails, 1,
       [](const fs::path& dir) { WriteFile(dir / "www/neu.atom", "<feed/>\n"); }},
      {"the sysop's neu.atom without a feed", "HtmlOrdner www\n", Verdict::kClean, 0,
       [](const fs::path& dir) { WriteFile(dir / "www/neu.atom", "<feed/>\n"); }},
      {"a site folder in /sys", "HtmlOrdner /sys/nope/www\n", Verdict::kRunFails, 1},
      // What others may have put on an output's path: that output is left
      // alone, the others are written, and the run ends with 1.
      {"a list that is a link in a folder all may write", "Flistname www/L.TXT\n",
       Verdict::kRunFails, 1,
       [](const fs::path& dir) {
         fs::create_directory(dir / "www");
         chmod((dir / "www").c_str(), 0777);
         fs::create_symlink("../L.TXT", dir / "www/L.TXT");
         lchown((dir / "www/L.TXT").c_str(), testing::kNobody, testing::kNobody);
       }},
      {"a site folder behind a link in a folder all may write", "HtmlOrdner www/seiten\n",
       Verdict::kRunFails, 1,
       [](const fs::path& dir) {
         fs::create_directories(dir / "www/echt");
         chmod((dir / "www").c_str(), 0777);
         fs::create_symlink("echt", dir / "www/seiten");
       },
       false, false, false, "", true},
      {"a lock file of another user's", "HtmlOrdner www\n", Verdict::kRunFails, 1,
       [](const fs::path& dir) {
         WriteFile(dir / "www/.velkor-sperre", "");
         chown((dir / "www/.velkor-sperre").c_str(), testing::kNobody, testing::kNobody);
         fs::create_symlink("nirgends", dir / ".velkor-sperre");
       },
       false, false, false, "", false},
      // The run refuses a path it would take other than meant.
      {"a list path with a backslash", "Flistname listen\\L.TXT\n", Verdict::kRunFails, 1,
       [](const fs::path& dir) { fs::create_directory(dir / "listen"); }, false, false, false,
       "", false},
      {"a site folder with a backslash", "HtmlOrdner www\\dateien\n", Verdict::kRunFails, 1,
       nullptr, false, false, false, "", false},
      {"an overlong list path", "Flistname " + std::string(600, 'L') + "\n", Verdict::kRunFails,
       1, nullptr, false, false, false, "", false},
      {"an overlong site address",
       "HtmlOrdner www\nHtmlAdresse https://box.example/" + std::string(600, 'a') + "/\n",
       Verdict::kRunFails, 1, nullptr, false, false, false, "", false},
      {"a byte-order mark hides the only AreaDat",
       "\xEF\xBB\xBF" "AreaDat AREA.DAT\nFlistname L.TXT\n", Verdict::kRunFails, 1, nullptr,
       true},
      // Would go through, but not as meant.
      {"a byte-order mark hides an Areaexclude",
       "\xEF\xBB\xBF" "Areaexclude PRIV\nAreaDat AREA.DAT\nFlistname L.TXT\n",
       Verdict::kNotMeant, 0, nullptr, true},
      {"include mode sets an Areaexclude aside", "Areainclude P\nAreainclude U\n",
       Verdict::kNotMeant, 0},
      {"a misspelt Areainclude", "Areainclud UP\n", Verdict::kNotMeant, 0},
      {"a Weblink with a mistyped scheme", "Weblink up/ htps://box.example/up/\n",
       Verdict::kNotMeant, 0},
      {"a NeuTage that wraps", "NeuTage 99999\n", Verdict::kNotMeant, 0},
      {"an Xfer read as another number", "Xfer 14.400\n", Verdict::kNotMeant, 0},
      {"an Xfer above 65535", "Xfer 115200\n", Verdict::kNotMeant, 0},
      {"a NeuTage read as another number", "NeuTage 1.000\n", Verdict::kNotMeant, 0},
      {"a Weblink address without its scheme", "Weblink up/ www.box.example/up/\n",
       Verdict::kNotMeant, 0},
      {"a site address that is no http address", "HtmlOrdner www\nHtmlAdresse box.example/\n",
       Verdict::kNotMeant, 0},
      {"a site address with a password",
       "HtmlOrdner www\nHtmlAdresse https://sysop:geheim@box.example/\n", Verdict::kNotMeant, 0},
      {"a Weblink address with a port that is none", "Weblink up/ https://box.example:0/up/\n",
       Verdict::kNotMeant, 0},
      {"a WarteMinuten that is no number", "WarteMinuten halbe Stunde\n", Verdict::kClean, 0},
      {"a site without an address", "HtmlOrdner www\n", Verdict::kClean, 0},
      {"a file dated after today on the site", "HtmlOrdner www\nHtmlAdresse https://box.example/\n",
       Verdict::kClean, 0},
      {"no area listed", "Areainclude ZZ\n", Verdict::kNotMeant, 0},
      // As nobody: a list in a folder closed to new files is written in place
      // when it may be written, and refused when it may not.
      {"a writable list in a closed folder", "Flistname RO/L.TXT\n", Verdict::kClean, 0,
       [](const fs::path& dir) {
         WriteFile(dir / "RO/L.TXT", "alt\r\n");
         chmod((dir / "RO/L.TXT").c_str(), 0666);
         chmod((dir / "RO").c_str(), 0555);
       },
       false, true},
      {"a list nobody may write in a closed folder", "Flistname RO/L.TXT\n",
       root ? Verdict::kRunFails : Verdict::kClean, root ? 1 : 0,
       [](const fs::path& dir) {
         WriteFile(dir / "RO/L.TXT", "alt\r\n");
         chmod((dir / "RO/L.TXT").c_str(), 0644);
         chmod((dir / "RO").c_str(), 0555);
       },
       false, true},
      {"a list in a closed folder without a staging folder", "Flistname RO/L.TXT\n",
       Verdict::kRunFails, 1,
       [](const fs::path& dir) {
         WriteFile(dir / "RO/L.TXT", "alt\r\n");
         chmod((dir / "RO/L.TXT").c_str(), 0666);
         chmod((dir / "RO").c_str(), 0555);
       },
       false, true, false, "/nonexistent/staging"},
      // Root's files in a sticky site folder, which nobody may neither
      // remove nor replace.
      {"a stale page that cannot be removed", "HtmlOrdner www\n",
       root ? Verdict::kRunFails : Verdict::kClean, root ? 1 : 0,
       StickySite("index.html\nneu.html\nalt.html\n", {"alt.html"}), false, true},
      {"a page of ours that cannot be replaced", "HtmlOrdner www\n",
       root ? Verdict::kRunFails : Verdict::kClean, root ? 1 : 0,
       StickySite("upload.html\n", {"upload.html"}), false, true},
      {"a manifest that cannot be replaced", "HtmlOrdner www\n",
       root ? Verdict::kRunFails : Verdict::kClean, root ? 1 : 0,
       StickySite("upload.html\n", {".velkor-seiten"}), false, true},
      {"a download folder that may be entered but not listed",
       "HtmlOrdner www\nWeblink up/ https://box.example/up/\n", Verdict::kClean, 0,
       [](const fs::path& dir) {
         chmod((dir / "L.TXT").c_str(), 0666);
         fs::create_directory(dir / "www");
         chown((dir / "www").c_str(), testing::kNobody, testing::kNobody);
         WriteFile(dir / "up/NEU.ZIP", "");
         chmod((dir / "up").c_str(), 0111);
       },
       false, true},
      {"a site folder nobody may write", "HtmlOrdner www\n",
       root ? Verdict::kRunFails : Verdict::kClean, root ? 1 : 0,
       [](const fs::path& dir) {
         chmod((dir / "L.TXT").c_str(), 0666);
         fs::create_directory(dir / "www");
         chmod((dir / "www").c_str(), 0555);
       },
       false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    MakeBoard(dir.path, row);
    if (row.prepare) row.prepare(dir.path);

    const testing::ProcessResult check = RunVelkor(dir.path, row, {"--check", "VELKOR.CFG"});
    const testing::ProcessResult run = RunVelkor(dir.path, row, {"VELKOR.CFG"});
    const Verdict verdict = VerdictOf(check.output);
    EXPECT_EQ(verdict, row.verdict) << check.output;
    EXPECT_EQ(check.status, verdict == Verdict::kClean ? 0 : 1) << check.output;
    EXPECT_EQ(run.status, row.runStatus) << run.output;
    // The rule itself, whatever a row expects.
    EXPECT_EQ(verdict == Verdict::kRunFails, run.status == 1)
        << check.output << "--- the run:\n" << run.output;
    if (row.listReplaced) {
      EXPECT_EQ(ReadFile(dir.path / "L.TXT") != "alte Liste\r\n", *row.listReplaced);
    }

    for (const char* folder : {"RO", "www", "up"}) chmod((dir.path / folder).c_str(), 0755);
  }
}

}  // namespace
}  // namespace velkor
