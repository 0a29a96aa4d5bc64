// The site as the tools that read it see it: every page of the sample board
// is valid HTML to html5lib and tidy; Chromium renders the pages of a board
// whose texts are markup, and the DOM holds that markup as text; a large
// area is split into linked pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/end_to_end.h"
#include "support/site_tools.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::Lines;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// The lines of a summary that begin with `kind`, without it.
std::vector<std::string> Facts(const std::string& summary, const std::string& kind) {
  std::vector<std::string> facts;
  for (const std::string& line : Lines(summary)) {
    // The space after the kind is part of the match, so "link" turns "link neu.html" into
    // "neu.html" and passes over a longer kind that merely starts with "link". A kind that does
    // not occur gives an empty vector, so check the size before indexing the result. The order of
    // the summary is kept, and the tests compare rows and links in that order.
    if (line.rfind(kind + " ", 0) == 0) facts.push_back(line.substr(kind.size() + 1));
  }
  return facts;
}

// Every HTML page the manifest names, with the manifest naming every page
// there is.
std::vector<fs::path> WrittenPages(const fs::path& site) {
  std::vector<fs::path> pages;
  std::set<std::string> named;
  for (const std::string& name : Lines(ReadFile(site / ".velkor-seiten"))) {
    if (name.ends_with(".html")) pages.push_back(site / name);
    named.insert(name);
  }
  // The second pass goes the other way, from the folder to the manifest, so a page left on disk
  // but not named in the manifest fails. The checks are EXPECTs because this function returns a
  // value and a fatal ASSERT needs a void function. The iterator throws if the folder does not
  // exist.
  for (const fs::directory_entry& entry : fs::directory_iterator(site)) {
    if (entry.path().extension() == ".html") {
      EXPECT_EQ(named.count(entry.path().filename().string()), 1u) << entry.path();
    }
  }
  return pages;
}

// Every page says what it lists, for search engines, once.
void ExpectOneDescription(const std::string& page) {
  const std::string start = "<meta name=\"description\" content=\"";
  const std::size_t at = page.find(start);
  // A fatal failure leaves only this helper, and the calling test goes on with its next page.
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(page.find(start, at + 1), std::string::npos);
  const std::size_t from = at + start.size();
  // The length is counted in bytes up to the closing quote, so an umlaut in UTF-8 counts as two,
  // and 41 is the shortest length that passes.
  EXPECT_GT(page.find('"', from) - from, 40u) << page.substr(from, 80);
}

TEST(SiteChecks, SampleBoardPagesAreValid) {
  TempDir dir;
  const fs::path sample = testing::SampleBoardFolder();
  // BuildBoard returns an error text, and an empty one means success. The board is built with
  // Today() and the program below runs with TodayEpoch(), so both must stand for the same day or
  // the new files would differ.
  ASSERT_EQ(board::BuildBoard(ReadFile(sample / "board.txt"), dir.path, end_to_end::Today()), "");
  // The configuration and the two texts go next to the built board because the program is started
  // in that folder and is given the bare name VELKOR.CFG.
  for (const char* name : {"VELKOR.CFG", "KOPF.TXT", "FUSS.TXT"}) {
    fs::copy_file(sample / name, dir.path / name);
  }
  const testing::ProcessResult run = testing::RunProgram(
      testing::VelkorBinary(), dir.path, {"VELKOR.CFG"}, end_to_end::TodayEpoch());
  ASSERT_EQ(run.status, 0) << run.output;

  const std::vector<fs::path> pages = WrittenPages(dir.path / "site");
  EXPECT_EQ(pages.size(), 11u);  // index, neu, alle, suche and the seven listed areas
  const std::string feed = testing::SummariseFeed(dir.path / "site" / "neu.atom");
  EXPECT_EQ(Lines(feed)[0], "feedparser 0 22");
  EXPECT_EQ(Lines(feed)[1], "strict ok");
  // The feed summary must hold no "relative " entry at all; the whole feed summary is printed if
  // one turns up.
  EXPECT_EQ(feed.find("relative "), std::string::npos) << feed;
  for (const fs::path& page : pages) {
    SCOPED_TRACE(page.filename().string());
    const testing::ProcessResult html5lib = testing::ParseStrictly(page);
    EXPECT_EQ(html5lib.status, 0) << html5lib.errors;
    const testing::ProcessResult tidy = testing::CheckWithTidy(page);
    EXPECT_EQ(tidy.status, 0);
    // Both streams are joined and must be empty, so a mere warning from tidy fails the page even
    // when its exit status is 0.
    EXPECT_EQ(tidy.output + tidy.errors, "");
    const testing::ProcessResult style = testing::CheckStyleHash(page);
    EXPECT_EQ(style.status, 0) << style.errors;
    ExpectOneDescription(ReadFile(page));
  }
}

// An area without a name, an area without files, a board without new files
// and an empty title: still valid pages, with a visible link for every area.
TEST(SiteChecks, BarePagesAreValid) {
  TempDir dir;
  // The first area has neither a name nor a named file, the second has no files, and HtmlTitel is
  // followed by a space and nothing else. Xfer 2400 is what gives the area tables their fifth
  // column, "Übertragung"; the boards below without Xfer have four.
  const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, R"~(
    area
      desc Area ohne Namen
      download a/
      file
        size 1
        date 1995-03-14
    area LEER
      desc Leere Area
      download b/
  )~",
                                                           "AreaDat AREA.DAT\n"
                                                           "Flistname LISTE.TXT\n"
                                                           "Xfer 2400\n"
                                                           "HtmlOrdner www\n"
                                                           "HtmlTitel \n");
  ASSERT_EQ(outcome.run.status, 0);
  for (const fs::path& page : WrittenPages(dir.path / "www")) {
    SCOPED_TRACE(page.filename().string());
    EXPECT_EQ(testing::ParseStrictly(page).status, 0);
    const testing::ProcessResult tidy = testing::CheckWithTidy(page);
    EXPECT_EQ(tidy.output + tidy.errors, "");
    ExpectOneDescription(ReadFile(page));
  }
  const std::string index = testing::SummariseDom(dir.path / "www" / "index.html");
  // With an empty HtmlTitel the index falls back to the title "Dateiliste".
  EXPECT_EQ(Facts(index, "title"), std::vector<std::string>{"Dateiliste"});
  // The cells of a row are joined by tabs. The nameless area gets "(ohne Namen)" as its visible
  // text, the empty one a dash instead of a newest date, and the total takes the newest date of
  // all areas. One byte is written in the singular, zero in the plural.
  EXPECT_EQ(Facts(index, "row"),
            (std::vector<std::string>{"Area\tBeschreibung\tDateien\tGröße\tNeu\tNeueste",
                                      "(ohne Namen)\tArea ohne Namen\t1\t1 Byte\t0\t14.03.1995",
                                      "LEER\tLeere Area\t0\t0 Bytes\t0\t–",
                                      "Gesamt\t\t1\t1 Byte\t0\t14.03.1995"}));
  const std::string empty = testing::SummariseDom(dir.path / "www" / "leer.html");
  // An area without files still has its header and total row, with one row of text where the files
  // would stand.
  EXPECT_EQ(Facts(empty, "row"),
            (std::vector<std::string>{"Datei\tGröße\tDatum\tBeschreibung\tÜbertragung",
                                      "Keine Dateien.", "Gesamt: 0 Bytes in 0 Dateien"}));
  const std::string newFiles = ReadFile(dir.path / "www" / "neu.html");
  EXPECT_NE(newFiles.find("<p>Keine neuen Dateien.</p>"), std::string::npos);
}

// A configuration saved as UTF-8 gives its title as written; one in code
// page 437 as before. Either way the pages stay valid.
TEST(SiteChecks, TitleInUtf8OrCodePage437) {
  // Bytes that form valid UTF-8 are taken as such. In the second title 0x84 is a continuation byte
  // without a lead byte, so the whole line is read as code page 437, where 0x84 is ä and 0x8E is
  // Ä. The literal is split after \x8E because the f that follows would be read as another hex
  // digit. In the third, C2 85 is the control character U+0085, which HTML does not allow, and the
  // page shows U+FFFD (EF BF BD) for it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Mailbox „Zum Äffchen“", "Mailbox „Zum Äffchen“"},
      {"Mailbox \x84Zum \x8E" "ffchen", "Mailbox äZum Äffchen"},
      {"Gr\xC3\xBC\xC3\x9F <Gott> \xC2\x85", "Grüß <Gott> \xEF\xBF\xBD"},
  };
  for (const auto& [title, shown] : cases) {
    SCOPED_TRACE(shown);
    TempDir dir;
    const end_to_end::Outcome outcome = end_to_end::RunBoard(
        dir.path, end_to_end::kTwoAreaBoard,
        "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\nHtmlTitel " + title + "\n");
    ASSERT_EQ(outcome.run.status, 0);
    for (const char* page : {"index.html", "up.html", "neu.html"}) {
      const fs::path path = dir.path / "www" / page;
      EXPECT_EQ(testing::ParseStrictly(path).status, 0) << page;
      const std::string summary = testing::SummariseDom(path);
      const std::vector<std::string> titles = Facts(summary, "title");
      ASSERT_EQ(titles.size(), 1u);
      // The title is searched for rather than compared, since a page can put text of its own
      // around it, as an area page does with its name.
      EXPECT_NE(titles[0].find(shown), std::string::npos) << titles[0];
    }
  }
}

// Every script here and in the configuration has its own alert number, so a leak shows which field
// it came from. The string is raw: the board builder, not C++, turns \x01, \x1B and \x7F into
// bytes. The name &amp;.ZIP must come out with its five characters of "&amp;" intact, not decoded
// to a single &.
constexpr char kHostileBoard[] = R"~(
  area <i>X</i>
    desc </table><script>alert(2)</script>
    download D:\UP\
    file <script>alert(1)</script>
      size 1234
      date today-2
      desc "><img src=x onerror=alert(3)>
    file &amp;.ZIP
      size 1
      date 1995-03-14
      desc a\x01b\x1Bc\x7Fd &amp; 'q'
)~";

// The title tries to close its own element, and the quote in the Weblink address tries to end the
// href and start an event handler. Weblink pairs the area's download path with a web address, so
// the path must match the one in the board.
constexpr char kHostileConfig[] =
    "AreaDat AREA.DAT\n"
    "Flistname LISTE.TXT\n"
    "Flistheader KOPF.TXT\n"
    "HtmlOrdner www\n"
    "HtmlTitel </title><script>alert(4)</script>\n"
    "Weblink D:\\UP\\ https://box.example/\"onmouseover=\"alert(6)/\n";

// The page rendered by Chromium and summed up.
std::string RenderedSummary(const fs::path& page, const fs::path& scratch) {
  // SummariseDom reads a file while Chromium's DOM arrives as text, so it is stored first. The
  // callers pass the folder above the site as scratch, which keeps the .dom files out of the site
  // itself.
  const fs::path dom = scratch / (page.filename().string() + ".dom");
  WriteFile(dom, testing::RenderedDom(page));
  return testing::SummariseDom(dom);
}

void ExpectOnlyTextAndLinksToWrittenPages(const std::string& summary, const fs::path& site) {
  for (const std::string& tags : Facts(summary, "tags")) {
    EXPECT_EQ(tags.find("script"), std::string::npos) << tags;
    EXPECT_EQ(tags.find("img"), std::string::npos) << tags;
    // The spaces around i make it match the element alone and not the letter inside names such as
    // "title" or "main".
    EXPECT_EQ(tags.find(" i "), std::string::npos) << tags;
  }
  EXPECT_EQ(Facts(summary, "handlers"), std::vector<std::string>{"0"});
  for (const std::string& link : Facts(summary, "link")) {
    if (link.rfind("https://box.example/", 0) == 0) continue;
    // The fragment is cut off before the file is looked up, so "_i_x__i_.html#f-..." is checked as
    // "_i_x__i_.html". Without a '#', find gives npos and substr keeps the whole link.
    EXPECT_TRUE(fs::is_regular_file(site / link.substr(0, link.find('#')))) << link;
  }
}

TEST(SiteChecks, HostileTextStaysTextInChromium) {
  TempDir dir;
  WriteFile(dir.path / "KOPF.TXT", "</pre><script>alert(5)</script>\x01\r\n");
  const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, kHostileBoard, kHostileConfig);
  ASSERT_EQ(outcome.run.status, 0);
  const fs::path site = dir.path / "www";
  // The element names of a page come as one line in alphabetical order. Comparing the full list
  // also catches an unexpected element that the helper above does not look for.
  const std::string tags =
      "a b body footer h1 head header html main meta nav p span style table tbody td tfoot th "
      "thead time title tr";
  // The quote belongs to the address as the DOM holds it. Had it ended the attribute, the link
  // would be shorter and the handler count would no longer be 0.
  const std::string link = "https://box.example/\"onmouseover=\"alert(6)/";
  // The '/' of the name divides the rest of its path like a folder would.
  const std::string scriptLink = link + "%3Cscript%3Ealert%281%29%3C/script%3E";
  const std::string fileHeader = "Datei\tGröße\tDatum\tBeschreibung";
  const std::string scriptRow =
      "<script>alert(1)</script>\t1,2 KB\t13.06.2026* (letzte 7 Tage)\t\"><img src=x "
      "onerror=alert(3)>";

  // The page is named after the area in lower case, with an underscore for each of '<', '>' and
  // '/', so "<i>X</i>" becomes "_i_x__i_".
  const std::string area = RenderedSummary(site / "_i_x__i_.html", dir.path);
  ExpectOnlyTextAndLinksToWrittenPages(area, site);
  EXPECT_EQ(Facts(area, "tags"), std::vector<std::string>{tags});
  EXPECT_EQ(Facts(area, "title"),
            std::vector<std::string>{"<i>X</i> – </title><script>alert(4)</script>"});
  EXPECT_EQ(Facts(area, "row"),
            (std::vector<std::string>{fileHeader, scriptRow,
                                      "&amp;.ZIP\t1 Byte\t14.03.1995\ta☺b←c⌂d &amp; 'q'",
                                      "Gesamt: 1,2 KB in 2 Dateien"}));
  EXPECT_EQ(Facts(area, "link"),
            (std::vector<std::string>{"index.html", "neu.html",
                                      scriptLink,
                                      link + "%26amp%3B.ZIP"}));

  const std::string index = RenderedSummary(site / "index.html", dir.path);
  ExpectOnlyTextAndLinksToWrittenPages(index, site);
  EXPECT_EQ(Facts(index, "pre"), std::vector<std::string>{"</pre><script>alert(5)</script>☺"});
  EXPECT_EQ(Facts(index, "row"),
            (std::vector<std::string>{
                "Area\tBeschreibung\tDateien\tGröße\tNeu\tNeueste",
                "<i>X</i>\t</table><script>alert(2)</script>\t2\t1,2 KB\t1\t13.06.2026",
                "Gesamt\t\t2\t1,2 KB\t1\t13.06.2026"}));
  EXPECT_EQ(Facts(index, "link"),
            (std::vector<std::string>{"_i_x__i_.html", "neu.html", "alle.html", "suche.html"}));

  const std::string newFiles = RenderedSummary(site / "neu.html", dir.path);
  ExpectOnlyTextAndLinksToWrittenPages(newFiles, site);
  // The newest files with their area, then the new files below their area's
  // heading row.
  const std::string newestHeader = "Datei\tArea\tGröße\tDatum\tBeschreibung";
  const std::string newestScriptRow =
      "<script>alert(1)</script>\t<i>X</i>\t1,2 KB\t13.06.2026* (letzte 7 Tage)\t\"><img "
      "src=x onerror=alert(3)>";
  // The table of newest files also lists the 1995 file, while the list below it holds just the new
  // one. There the name is followed by " #"; substr(25) drops the 25 characters of the script name
  // from scriptRow and keeps the rest from its first tab on.
  EXPECT_EQ(Facts(newFiles, "row"),
            (std::vector<std::string>{newestHeader, newestScriptRow,
                                      "&amp;.ZIP\t<i>X</i>\t1 Byte\t14.03.1995\ta☺b←c⌂d &amp; 'q'",
                                      fileHeader, "<i>X</i> </table><script>alert(2)</script>",
                                      "<script>alert(1)</script> #" + scriptRow.substr(25)}));
  // Each file's row by its id, made of the name's bytes in hex but for
  // letters, digits and dots.
  const std::string scriptRowId = "_i_x__i_.html#f-_3Cscript_3Ealert_281_29_3C_2Fscript_3E";
  EXPECT_EQ(Facts(newFiles, "link"),
            (std::vector<std::string>{"index.html", "neu.html", scriptLink, scriptRowId,
                                      link + "%26amp%3B.ZIP", "_i_x__i_.html#f-_26amp_3B.ZIP",
                                      "_i_x__i_.html", scriptLink, scriptRowId}));
}

TEST(SiteChecks, LargeAreaGivesLinkedPages) {
  TempDir dir;
  const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, R"~(
    area GROSS
      desc Viele Dateien
      download gross/
      file DATEI.ZIP
        size 1000
        date 1995-03-14
        desc Eine von vielen
        copies 2500
  )~",
                                                           "AreaDat AREA.DAT\n"
                                                           "Flistname LISTE.TXT\n"
                                                           "HtmlOrdner www\n"
                                                           "HtmlSuche aus\n");
  ASSERT_EQ(outcome.run.status, 0);
  const fs::path site = dir.path / "www";
  // The manifest is compared whole, order included. 2500 files at 1000 to a page make three pages,
  // both for the area and for alle.html; the first has no number, the next ones .2 and .3.
  // HtmlSuche aus leaves out suche.html.
  EXPECT_EQ(ReadFile(site / ".velkor-seiten"),
            "index.html\nneu.html\nalle.html\nalle.2.html\nalle.3.html\ngross.html\ngross.2.html\n"
            "gross.3.html\n");
  EXPECT_FALSE(fs::exists(site / "gross.4.html"));

  struct Expected {
    std::string page;
    std::size_t fileRows;
    std::vector<std::string> links;
    std::string lastRow;
  };
  const std::string row = "DATEI.ZIP\t1.000 Bytes\t14.03.1995\tEine von vielen";
  // Links to the neighbouring pages appear twice on a page, and the first and last page have one
  // neighbour each. The total stands on the last page alone, so the other two end with a file row.
  // Sizes count in steps of 1024: 1000 stays "1.000 Bytes", and 2500 times 1000 bytes is 2,500,000
  // / 1,048,576 = 2.38, shown as 2,4 MB.
  const std::vector<Expected> expected = {
      {"gross.html", 1000, {"index.html", "neu.html", "gross.2.html", "gross.2.html"}, row},
      {"gross.2.html",
       1000,
       {"index.html", "neu.html", "gross.html", "gross.3.html", "gross.html", "gross.3.html"},
       row},
      {"gross.3.html",
       500,
       {"index.html", "neu.html", "gross.2.html", "gross.2.html"},
       "Gesamt: 2,4 MB in 2.500 Dateien"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.page);
    const std::string summary = testing::SummariseDom(site / e.page);
    const std::vector<std::string> rows = Facts(summary, "row");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(static_cast<std::size_t>(std::count(rows.begin(), rows.end(), row)), e.fileRows);
    EXPECT_EQ(rows.back(), e.lastRow);
    EXPECT_EQ(Facts(summary, "link"), e.links);
    ExpectOnlyTextAndLinksToWrittenPages(summary, site);
  }
}

}  // namespace
}  // namespace velkor
