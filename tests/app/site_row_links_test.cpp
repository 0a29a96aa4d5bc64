// Every link to a file's row, over a whole board: from the name index, the
// newest files, the new-files pages, the feed and the search's records,
// each lands on the row of that file on the right page of its area, pages
// of 1000 rows included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/end_to_end.h"
#include "support/site_tools.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;

// GROSS: 1205 files over two pages, names in every case and with signs,
// one five times on a page (and missing on disk); KLEIN: files on disk and missing ones; OHNE: no
// Weblink reaches it.
std::string Board() {
  std::string board = "area GROSS\n  desc Gross\n  download gross/\n";
  const char* const stems[] = {"prog", "Bild", "\xC3\xBC" "ber", "A-B_C", "x&y"};
  for (int i = 0; i < 1200; ++i) {
    board += "  file ";
    board += stems[i % 5];
    board += std::to_string(i);
    board += ".ZIP\n    ondisk\n    size " + std::to_string(1000 + i) + "\n    date today-" +
             std::to_string(i % 90) + "\n    desc Datei\n";
  }
  board += "  file DOPPELT.ZIP\n    date today-2\n    copies 5\n";
  board += R"~(area KLEIN
  desc Klein
  download klein/
  file DA.ZIP
    ondisk da.zip
    date today-1
  file WEG.ZIP
    date today-1
area OHNE
  desc Ohne
  download ohne/
  file NIRGENDS.ZIP
    date today-3
)~";
  return board;
}

constexpr char kConfig[] =
    "AreaDat AREA.DAT\nFlistname LISTE.TXT\nNeuTage 30\nHtmlOrdner www\n"
    "HtmlAdresse https://box.example/www/\n"
    "Weblink gross/ https://box.example/gross/\nWeblink klein/ https://box.example/klein/\n";

TEST(SiteRowLinks, EveryLinkToARowLandsOnThatFilesRow) {
  TempDir dir;
  const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, Board(), kConfig);
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.output;
  const fs::path site = dir.path / "www";
  ASSERT_TRUE(fs::exists(site / "gross.2.html"));
  ASSERT_TRUE(fs::exists(site / "alle.2.html"));

  // The name index links all 1208 files; the 50 newest link their rows by
  // their area; each of the 441 new files of the last 30 days (13 * 31 + 30
  // of GROSS's 1200, DOPPELT.ZIP five times, all of KLEIN and OHNE) links
  // its row from the new-files pages; the feed's six entries without a
  // download address (WEG.ZIP and DOPPELT.ZIP, missing on disk) link theirs;
  // and the search's record of each of the 1208 files links its row.
  EXPECT_EQ(testing::FollowRowLinks(site, "https://box.example/www/"),
            "links " + std::to_string(1208 + 50 + 441 + 6 + 1208) + "\n");

  // The words where files have no link.
  EXPECT_NE(ReadFile(site / "ohne.html").find("<p class=\"nolink\">Diese Area liegt nicht im Web"),
            std::string::npos);
  const std::string klein = ReadFile(site / "klein.html");
  EXPECT_NE(klein.find("<tr id=\"f-WEG.ZIP\" class=\"miss\">"), std::string::npos);
  EXPECT_NE(klein.find("<p class=\"nolink\">1 Datei dieser Seite fehlt im Ordner"),
            std::string::npos);
  EXPECT_EQ(ReadFile(site / "gross.html").find("<p class=\"nolink\">"), std::string::npos);
  EXPECT_NE(ReadFile(site / "gross.2.html").find("<p class=\"nolink\">5 Dateien dieser Seite"),
            std::string::npos);
}

}  // namespace
}  // namespace velkor
