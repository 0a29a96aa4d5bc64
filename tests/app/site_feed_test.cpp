// The Atom feed of the newest files, neu.atom, with HtmlAdresse: read by
// feedparser and by a strict XML parser, every address absolute, every text
// as the board has it, and the same id for the same file on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/cp437_characters.h"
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

// The entry lines of a feed's summary, without "entry ".
std::vector<std::string> Entries(const std::string& summary) {
  // Keeps the summary's order, which the tests rely on when they index entries. The 6 is the
  // length of "entry ", and what remains is tab-separated: id, title, time, link, area and
  // description.
  std::vector<std::string> entries;
  for (const std::string& line : Lines(summary)) {
    if (line.rfind("entry ", 0) == 0) entries.push_back(line.substr(6));
  }
  return entries;
}

// UPLOAD lies below the Weblink folder and SPIELE does not, so the feed must show both kinds of
// link. The newest files alternate between the areas, which shows that the feed sorts across them.
constexpr char kBoard[] = R"~(
  area UPLOAD
    desc Uploads
    download D:\FILES\UPLOAD\
    file NEU.ZIP
      size 10
      date today
      desc Neu & frisch <b>
    file ALT.ZIP
      date 1995-03-14
      desc Alt
  area SPIELE
    desc Spiele
    download spiele/
    file SCHACH.ZIP
      date today-1
      desc Schach
)~";

// HtmlAdresse has no slash at its end; the expected addresses show that one is put in before
// neu.atom. The search is off, so the manifest holds no files of its own.
constexpr char kConfig[] =
    "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\nHtmlSuche aus\nHtmlTitel Die Box\n"
    "HtmlAdresse https://box.example/dateien\n"
    "Weblink D:\\FILES\\ /files/\n";

TEST(SiteFeed, FeedOfTheNewestFiles) {
  TempDir dir;
  const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, kBoard, kConfig);
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.output;
  const fs::path site = dir.path / "www";
  const std::string feed = "https://box.example/dateien/neu.atom";
  // Newest first: 15 June, 14 June, then 1995. An id is the feed's address, then #, area, file
  // name and day. NEU.ZIP links to the download, while SCHACH.ZIP, which no Weblink covers, links
  // to its row on the area's page.
  EXPECT_EQ(Lines(testing::SummariseFeed(site / "neu.atom")),
            (std::vector<std::string>{
                "feedparser 0 3",
                "strict ok",
                "feed id " + feed,
                "feed title Die Box",
                "feed updated 2026-06-15T00:00:00Z",
                "feed link self application/atom+xml " + feed,
                "feed link alternate text/html https://box.example/dateien/neu.html",
                "feed author Die Box",
                "entry " + feed + "#UPLOAD/NEU.ZIP/2026-06-15\tNEU.ZIP\t2026-06-15T00:00:00Z\t"
                                  "https://box.example/files/UPLOAD/NEU.ZIP\tUPLOAD\tNeu & frisch <b>",
                "entry " + feed + "#SPIELE/SCHACH.ZIP/2026-06-14\tSCHACH.ZIP\t2026-06-14T00:00:00Z\t"
                                  "https://box.example/dateien/spiele.html#f-SCHACH.ZIP\tSPIELE\tSchach",
                "entry " + feed + "#UPLOAD/ALT.ZIP/1995-03-14\tALT.ZIP\t1995-03-14T00:00:00Z\t"
                                  "https://box.example/files/UPLOAD/ALT.ZIP\tUPLOAD\tAlt",
            }));
  // The feed has to be in the manifest, or a later run without HtmlAdresse could not tell that the
  // file is its own to remove.
  EXPECT_EQ(ReadFile(site / ".velkor-seiten"),
            "index.html\nneu.html\nneu.atom\nalle.html\nupload.html\nspiele.html\n");
  // The index and the new files point to the feed; the area pages need not.
  const std::string feedLink =
      "<link rel=\"alternate\" type=\"application/atom+xml\" href=\"neu.atom\" "
      "title=\"Die neuesten Dateien – Die Box\">\n";
  EXPECT_NE(ReadFile(site / "index.html").find(feedLink), std::string::npos);
  EXPECT_NE(ReadFile(site / "neu.html").find(feedLink), std::string::npos);
  EXPECT_EQ(ReadFile(site / "upload.html").find("neu.atom"), std::string::npos);
  EXPECT_NE(ReadFile(site / "index.html")
                .find("<p><a href=\"neu.atom\" type=\"application/atom+xml\">Die neuesten Dateien "
                      "als Feed (Atom)</a></p>"),
            std::string::npos);
}

// A day later, with one more file: the files of the first run keep their
// ids. Two files of one name, area and day get ids of their own.
TEST(SiteFeed, IdsStayTheSameAcrossRuns) {
  TempDir dir;
  const std::string first = R"~(
    area UPLOAD
      desc Uploads
      download up/
      file A.ZIP
        date 2026-06-10
      file A.ZIP
        date 2026-06-10
      file B.ZIP
        date 2026-06-01
  )~";
  ASSERT_EQ(end_to_end::RunBoard(dir.path, first, kConfig).run.status, 0);
  const std::vector<std::string> before = Entries(testing::SummariseFeed(dir.path / "www/neu.atom"));

  std::string second = first;
  // find stops at the first A.ZIP, so C.ZIP goes in ahead of both and shifts every file's place in
  // the area. Ids built from a position would change here.
  second.insert(second.find("      file A.ZIP"), "      file C.ZIP\n        date 2026-06-15\n");
  // The date and the epoch name the same moment, midnight UTC on 16 June 2026, and must be changed
  // together.
  ASSERT_EQ(end_to_end::RunBoard(dir.path, second, kConfig, {2026, 6, 16}, "1781568000")
                .run.status,
            0);
  const std::string summary = testing::SummariseFeed(dir.path / "www/neu.atom");
  // The feed's own time is the day of the run: the newest file is from 15 June, yet the 16th is
  // expected.
  EXPECT_NE(summary.find("feed updated 2026-06-16T00:00:00Z\n"), std::string::npos);
  const std::vector<std::string> after = Entries(summary);

  const std::string id = "https://box.example/dateien/neu.atom#UPLOAD/";
  // The id is the first field, so it ends at the first tab.
  const auto ids = [](const std::vector<std::string>& entries) {
    std::vector<std::string> found;
    for (const std::string& entry : entries) found.push_back(entry.substr(0, entry.find('\t')));
    return found;
  };
  // The two A.ZIP differ in nothing an id is made of, so the second one gets /2 at its end.
  EXPECT_EQ(ids(before), (std::vector<std::string>{id + "A.ZIP/2026-06-10",
                                                    id + "A.ZIP/2026-06-10/2",
                                                    id + "B.ZIP/2026-06-01"}));
  EXPECT_EQ(ids(after), (std::vector<std::string>{id + "C.ZIP/2026-06-15", id + "A.ZIP/2026-06-10",
                                                   id + "A.ZIP/2026-06-10/2",
                                                   id + "B.ZIP/2026-06-01"}));
  // Compares whole entries, not just ids: past the new C.ZIP, the title, time, link and
  // description must be unchanged too.
  EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()), before);
}

// Board text of every byte, a title with markup and a character no page may
// hold: the feed stays well-formed XML and gives the text back as it is.
TEST(SiteFeed, HostileTextStaysText) {
  std::string everyByte;
  std::string escaped;
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int byte = 1; byte < 256; ++byte) {
    everyByte.push_back(static_cast<char>(byte));
    // The board gets the escaped form and everyByte keeps the raw one, from a single loop so that
    // the two cannot drift apart.
    escaped += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
  }
  const std::vector<std::string> glyphs = testing::Cp437Characters(true);
  std::string asText;
  // The feed is expected to carry controls as glyphs, since XML 1.0 forbids most of them even as
  // references. The tab and newline bytes turn into glyphs as well, so they cannot split the
  // summary's fields or lines.
  for (const char c : everyByte) asText += glyphs[static_cast<unsigned char>(c)];

  TempDir dir;
  const end_to_end::Outcome outcome = end_to_end::RunBoard(
      dir.path,
      "area <i>&amp;</i>\n  desc x\n  download d/\n  file </title>&\"'.ZIP\n    date today\n"
      "    desc " + escaped + "\n",
      "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\nHtmlSuche aus\n"
      "HtmlTitel Gr\xC3\xBC\xC3\x9F <Gott> & \"du\" \xC2\x85\n"
      "HtmlAdresse https://box.example/a&b/\n");
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.output;
  const std::vector<std::string> summary = Lines(testing::SummariseFeed(dir.path / "www/neu.atom"));
  // Entry 8 is the highest index read below: two lines of checks, six on the feed, then the first
  // entry.
  ASSERT_GE(summary.size(), 9u);
  EXPECT_EQ(summary[0], "feedparser 0 1");
  EXPECT_EQ(summary[1], "strict ok");
  EXPECT_EQ(summary[2], "feed id https://box.example/a&b/neu.atom");
  // The title's last character, U+0085, comes back as U+FFFD, the replacement character, while the
  // umlaut, the markup and the quotes return unchanged.
  EXPECT_EQ(summary[3], "feed title Grüß <Gott> & \"du\" \xEF\xBF\xBD");
  // One name takes three forms. The id has percent escapes, so < is %3C; the page's file name puts
  // a plain underscore for each such character, so <i> is _i_; the row's anchor has an underscore
  // and hex digits, so < is _3C.
  EXPECT_EQ(summary[8],
            "entry https://box.example/a&b/neu.atom#%3Ci%3E%26amp%3B%3C%2Fi%3E/"
            "%3C%2Ftitle%3E%26%22%27.ZIP/2026-06-15\t</title>&\"'.ZIP\t2026-06-15T00:00:00Z\t"
            "https://box.example/a&b/_i__amp___i_.html#f-_3C_2Ftitle_3E_26_22_27.ZIP\t<i>&amp;</i>\t" + asText);
}

// Without an absolute http or https address no feed is written and no page
// points to one; a feed of an earlier run then goes like any stale page.
TEST(SiteFeed, OnlyWithAnAbsoluteAddress) {
  // Each configuration line with the feed address it should lead to, empty where no feed may
  // appear. An address with a query is refused like a relative one. The last case keeps its
  // capitals, loses the blanks at its end and gains a slash.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"HtmlAdresse\n", ""},
      {"HtmlAdresse /dateien/\n", ""},
      {"HtmlAdresse ftp://box.example/\n", ""},
      {"HtmlAdresse https://box.example/?seite=1\n", ""},
      {"HtmlAdresse https://box.example\n", "https://box.example/neu.atom"},
      {"HtmlAdresse HTTP://Box.Example:8080/~bbs  \n", "HTTP://Box.Example:8080/~bbs/neu.atom"},
  };
  for (const auto& [line, feed] : cases) {
    SCOPED_TRACE(line);
    TempDir dir;
    // This first run puts a feed and its manifest entry in place. The second run uses the same
    // folder, so the cases without a feed show that the old one is removed, not merely that none
    // is written.
    ASSERT_EQ(end_to_end::RunBoard(dir.path, kBoard,
                                   "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\nHtmlSuche aus\n"
                                   "HtmlAdresse https://box.example/\n")
                  .run.status,
              0);
    ASSERT_TRUE(fs::exists(dir.path / "www/neu.atom"));
    const end_to_end::Outcome outcome = end_to_end::RunBoard(
        dir.path, kBoard, "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\nHtmlSuche aus\n" + line);
    EXPECT_EQ(outcome.run.status, 0);
    EXPECT_EQ(fs::exists(dir.path / "www/neu.atom"), !feed.empty());
    EXPECT_EQ(ReadFile(dir.path / "www/.velkor-seiten").find("neu.atom") != std::string::npos,
              !feed.empty());
    for (const char* page : {"index.html", "neu.html"}) {
      EXPECT_EQ(ReadFile(dir.path / "www" / page).find("neu.atom") != std::string::npos,
                !feed.empty())
          << page;
    }
    // Without a feed there is nothing to summarise, and the checks above are complete for this
    // case.
    if (feed.empty()) continue;
    const std::string summary = testing::SummariseFeed(dir.path / "www/neu.atom");
    EXPECT_NE(summary.find("feed id " + feed + "\n"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("relative "), std::string::npos) << summary;
  }
}

// Download addresses of every form a Weblink may give, absolute in the feed.
TEST(SiteFeed, LinksAreAbsolute) {
  // The Weblink address on the left takes the place of D:\FILES\. A relative one is resolved
  // against HtmlAdresse: from /bbs/dateien/, ../files/ gives /bbs/files/ and dl/ gives
  // /bbs/dateien/dl/.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://cdn.example/x/", "https://cdn.example/x/UPLOAD/NEU.ZIP"},
      {"ftp://ftp.example/pub/", "ftp://ftp.example/pub/UPLOAD/NEU.ZIP"},
      {"/files/", "https://box.example/files/UPLOAD/NEU.ZIP"},
      {"../files/", "https://box.example/bbs/files/UPLOAD/NEU.ZIP"},
      {"dl/", "https://box.example/bbs/dateien/dl/UPLOAD/NEU.ZIP"},
  };
  for (const auto& [address, link] : cases) {
    SCOPED_TRACE(address);
    TempDir dir;
    ASSERT_EQ(end_to_end::RunBoard(dir.path, kBoard,
                                   "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\nHtmlSuche aus\n"
                                   "HtmlAdresse https://box.example/bbs/dateien/\n"
                                   "Weblink D:\\FILES\\ " + address + "\n")
                  .run.status,
              0);
    const std::string summary = testing::SummariseFeed(dir.path / "www/neu.atom");
    const std::vector<std::string> entries = Entries(summary);
    // Stops the test if entries are missing, because the next lines index the first two.
    ASSERT_EQ(entries.size(), 3u) << summary;
    // The tabs on both sides make the link match as a whole field, so a longer address that merely
    // contains it does not pass.
    EXPECT_NE(entries[0].find("\t" + link + "\t"), std::string::npos) << entries[0];
    // SCHACH.ZIP lies outside D:\FILES\, so its link must stay the same in all the cases.
    EXPECT_NE(entries[1].find("\thttps://box.example/bbs/dateien/spiele.html#f-SCHACH.ZIP\t"), std::string::npos);
    EXPECT_EQ(summary.find("relative "), std::string::npos) << summary;
  }
}

}  // namespace
}  // namespace velkor
