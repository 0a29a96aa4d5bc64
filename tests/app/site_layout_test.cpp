// The site's pages as headless Chromium lays them out: on a desktop a name
// of up to 12 characters stays on one line, however much the other columns
// want; on a phone no page scrolls sideways, not even with a header made for
// 80 columns, a long name or a description without a blank.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/site_tools.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::Lines;
using testing::TempDir;
using testing::WriteFile;

// In the raw string \x20 stays four characters for the board builder to read. Three names in
// UPLOAD are exactly 12 characters long, the limit the desktop test checks, and
// DER_NAME_IST_LANG_GENUG.ZIP has 27.
constexpr char kBoard[] = R"~(
  area UPLOAD
    desc Neue Uploads der Benutzer
    download D:\FILES\UPLOAD\
    file KOMPAK21.EXE
      size 233472
      date today-1
      desc Kompakt 2.1 - Archivierer mit Mehrfachvolumen und Selbstentpacker, deutsche Kurzanleitung liegt bei
    file NODEL350.ZIP
      size 587220
      date today-3
      desc* 12 Nodeliste der Woche 50 mit allen Knoten des Netzes,\x20
    file THD_PROS.ZIP
      size 4294967295
      date today-5
      desc Ein Programm
    file DER_NAME_IST_LANG_GENUG.ZIP
      size 1
      date today
      desc* 40 OhneLeerzeichen
  area NETZ_UND_NODELISTEN_UND_NOCH_VIEL_MEHR_DAZU
    desc* 20 Eine sehr lange Beschreibung der Area,\x20
    download netz/
    file W.ZIP
      size 1023
      date today-2
      desc Klein
)~";

std::string Header() {
  std::string header;
  // Centred for 80 columns: the first line has 25 characters, so (80 - 25) / 2 gives 27 blanks in
  // front. The subtraction is unsigned, so a line here must not exceed 80 characters.
  for (const std::string line : {"Mailbox \"Zum alten Modem\"", "Knoten 2:246/1234 - 24 Stunden online"}) {
    header += std::string((80 - line.size()) / 2, ' ') + line + "\r\n";
  }
  // The 200 equals signs have no blank to break at and are wider than even the 80 columns.
  header += std::string(78, '\xCD') + "\r\n" + std::string(200, '=') + "\r\n";
  return header;
}

constexpr char kConfig[] =
    "AreaDat AREA.DAT\nFlistname LISTE.TXT\nFlistheader KOPF.TXT\nFlistdowner KOPF.TXT\n"
    "Xfer 2400\nXfer 14400\nXfer 28800\nHtmlOrdner www\nHtmlTitel Mailbox \"Zum alten Modem\"\n"
    "HtmlAdresse https://box.example/dateien/\nWeblink D:\\FILES\\ https://box.example/dateien/\n";

// An area's page is its name in lower case, so renaming an area in kBoard means changing this list
// too.
const char* const kPages[] = {"index.html", "upload.html", "netz_und_nodelisten_und_noch_viel_mehr_dazu.html",
                              "neu.html"};

// KOPF.TXT must exist before the run, as kConfig names it as header and footer. A constructor
// cannot use ASSERT, so a failed run is recorded and the test goes on.
struct Built {
  TempDir dir;
  fs::path site;
  Built() {
    WriteFile(dir.path / "KOPF.TXT", Header());
    const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, kBoard, kConfig);
    EXPECT_EQ(outcome.run.status, 0) << outcome.run.output;
    site = dir.path / "www";
  }
};

TEST(SiteLayout, ShortNamesStayOnOneLineOnADesktop) {
  Built built;
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    std::size_t shortNames = 0;
    for (const std::string& fact : Lines(testing::SummariseLayout(built.site / page, 1280))) {
      if (fact.rfind("name ", 0) != 0) continue;
      // A fact reads "name 1 W.ZIP": the line count starts at offset 5 and the name follows the
      // next blank.
      const std::size_t space = fact.find(' ', 5);
      const std::string name = fact.substr(space + 1);
      if (name.size() > 12) continue;
      ++shortNames;
      EXPECT_EQ(fact.substr(5, space - 5), "1") << name;
    }
    // Without this, a page that reports no short name would pass unchecked.
    EXPECT_GT(shortNames, 0u);
  }
}

TEST(SiteLayout, NoPageScrollsSidewaysOnAPhone) {
  Built built;
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    // The emptiness check guards facts[0], which must be the scroll fact; both its numbers have to
    // equal the 390 asked for here.
    const std::vector<std::string> facts = Lines(testing::SummariseLayout(built.site / page, 390));
    ASSERT_FALSE(facts.empty());
    EXPECT_EQ(facts[0], "scroll 390 390");
  }
}

}  // namespace
}  // namespace velkor
