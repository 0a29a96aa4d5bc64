// The new-files pages: the newest files of the whole board first, then the
// new files by area, at most 1000 a page over as many pages as they need,
// each page one table whose row groups are the areas. Read back as a
// browser's parser sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/folder_snapshot.h"
#include "support/site_tools.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// The lines of a DOM summary that begin with `kind`, without it.
std::vector<std::string> Facts(const std::string& summary, const std::string& kind) {
  std::vector<std::string> facts;
  std::istringstream in(summary);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(kind + " ", 0) == 0) facts.push_back(line.substr(kind.size() + 1));
  }
  return facts;
}

std::vector<std::string> Repeated(std::size_t count, const std::string& text) {
  return std::vector<std::string>(count, text);
}

// The links to rows `from` to `to` of the file `name` on `page`: "page#f-NAME",
// then "page#f-NAME-2" ...
std::vector<std::string> RowLinks(const std::string& page, const std::string& name, int from,
                                  int to) {
  std::vector<std::string> links;
  for (int i = from; i <= to; ++i) {
    std::string link = page + "#f-" + name;
    if (i > 1) link.append("-").append(std::to_string(i));
    links.push_back(link);
  }
  return links;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const std::vector<std::string>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

void ExpectValidPage(const fs::path& page) {
  SCOPED_TRACE(page.filename().string());
  const testing::ProcessResult html5lib = testing::ParseStrictly(page);
  EXPECT_EQ(html5lib.status, 0) << html5lib.errors;
  const testing::ProcessResult tidy = testing::CheckWithTidy(page);
  EXPECT_EQ(tidy.output + tidy.errors, "");
}

// 2500 new files: 1500 in ALPHA, a day old, then 1000 in BETA, 40 days old.
constexpr char kManyNewFiles[] = R"~(
  area ALPHA
    desc Erste
    download alpha/
    file A.ZIP
      size 2048
      date today-1
      desc Neu
      copies 1500
  area BETA
    desc Zweite
    download beta/
    file B.ZIP
      size 100
      date today-40
      desc Auch neu
      copies 1000
)~";

constexpr char kConfig[] = "AreaDat AREA.DAT\nFlistname LISTE.TXT\nHtmlOrdner www\nHtmlSuche aus\n";

TEST(SiteNewFiles, PagesOf2500NewFiles) {
  TempDir dir;
  const end_to_end::Outcome outcome =
      end_to_end::RunBoard(dir.path, kManyNewFiles, std::string(kConfig) + "NeuTage 60\n");
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.output;
  const fs::path site = dir.path / "www";
  EXPECT_EQ(ReadFile(site / ".velkor-seiten"),
            "index.html\nneu.html\nneu.2.html\nneu.3.html\nalle.html\nalle.2.html\nalle.3.html\n"
            "alpha.html\nalpha.2.html\nbeta.html\n");
  EXPECT_FALSE(fs::exists(site / "neu.4.html"));

  const std::string newestHead = "Datei\tArea\tGröße\tDatum\tBeschreibung";
  const std::string head = "Datei\tGröße\tDatum\tBeschreibung";
  const std::string newestRow = "A.ZIP\tALPHA\t2,0 KB\t14.06.2026* (letzte 7 Tage)\tNeu";
  // A new file's row links its row on its area's page ("#").
  const std::string a = "A.ZIP #\t2,0 KB\t14.06.2026* (letzte 7 Tage)\tNeu";
  const std::string b = "B.ZIP #\t100 Bytes\t06.05.2026\tAuch neu";
  struct Expected {
    std::string page;
    std::string title;
    std::vector<std::string> rows;
    std::vector<std::string> links;
  };
  const std::vector<std::string> nav = {"index.html", "neu.html"};
  const std::vector<Expected> expected = {
      {"neu.html", "Neue Dateien – Dateiliste",
       Joined({{newestHead}, Repeated(50, newestRow), {head, "ALPHA Erste"}, Repeated(1000, a)}),
       Joined({nav, RowLinks("alpha.html", "A.ZIP", 1, 50), {"neu.2.html", "alpha.html"},
               RowLinks("alpha.html", "A.ZIP", 1, 1000), {"neu.2.html"}})},
      {"neu.2.html", "Neue Dateien, Seite 2 – Dateiliste",
       Joined({{head, "ALPHA (Fortsetzung) Erste"}, Repeated(500, a), {"BETA Zweite"},
               Repeated(500, b)}),
       Joined({nav, {"neu.html", "neu.3.html", "alpha.html"}, RowLinks("alpha.2.html", "A.ZIP", 1, 500),
               {"beta.html"}, RowLinks("beta.html", "B.ZIP", 1, 500), {"neu.html", "neu.3.html"}})},
      {"neu.3.html", "Neue Dateien, Seite 3 – Dateiliste",
       Joined({{head, "BETA (Fortsetzung) Zweite"}, Repeated(500, b)}),
       Joined({nav, {"neu.2.html", "beta.html"}, RowLinks("beta.html", "B.ZIP", 501, 1000),
               {"neu.2.html"}})},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.page);
    ExpectValidPage(site / e.page);
    const std::string summary = testing::SummariseDom(site / e.page);
    EXPECT_EQ(Facts(summary, "title"), std::vector<std::string>{e.title});
    EXPECT_EQ(Facts(summary, "row"), e.rows);
    EXPECT_EQ(Facts(summary, "link"), e.links);
  }
  EXPECT_NE(ReadFile(site / "neu.2.html").find("<span>Seite 2 von 3</span>"), std::string::npos);

  // With 30 days only ALPHA's files are new: two pages, and the third goes.
  WriteFile(dir.path / "VELKOR.CFG", std::string(kConfig) + "NeuTage 30\n");
  const testing::ProcessResult again = testing::RunProgram(
      testing::VelkorBinary(), dir.path, {"VELKOR.CFG"}, end_to_end::TodayEpoch());
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_FALSE(fs::exists(site / "neu.3.html"));
  EXPECT_EQ(ReadFile(site / ".velkor-seiten"),
            "index.html\nneu.html\nneu.2.html\nalle.html\nalle.2.html\nalle.3.html\nalpha.html\n"
            "alpha.2.html\nbeta.html\n");
  const std::vector<std::string> second = Facts(testing::SummariseDom(site / "neu.2.html"), "row");
  EXPECT_EQ(second, Joined({{head, "ALPHA (Fortsetzung) Erste"}, Repeated(500, a)}));
}

// The newest files of the whole board, newest first; files of one day in
// board order, across areas and pages of areas. A file whose date names no
// day is never among them; each links to its row on the page of its area.
TEST(SiteNewFiles, NewestFiftyInOrderWithTies) {
  TempDir dir;
  const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, R"~(
    area GROSS
      desc Viele alte Dateien
      download gross/
      file ALT.ZIP
        date 2000-01-01
        copies 1100
      file SPAET.ZIP
        date 2026-06-10
        desc auf Seite 2
      file KAPUTT.ZIP
        dosdate 0xFFFF
      file HEUTE1.ZIP
        date today
    area KLEIN
      desc Wenige Dateien
      download klein/
      file HEUTE2.ZIP
        date today
      file GESTERN.ZIP
        date today-1
      file ALT2.ZIP
        date 2000-01-01
        copies 60
  )~", kConfig);
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.output;
  const std::string summary = testing::SummariseDom(dir.path / "www" / "neu.html");
  std::vector<std::string> newest;
  for (const std::string& row : Facts(summary, "row")) {
    if (row == "Datei\tGröße\tDatum\tBeschreibung") break;  // the table of new files
    newest.push_back(row.substr(0, row.find('\t', row.find('\t') + 1)));
  }
  const std::vector<std::string> expected = Joined({
      {"Datei\tArea", "HEUTE1.ZIP\tGROSS", "HEUTE2.ZIP\tKLEIN", "GESTERN.ZIP\tKLEIN",
       "SPAET.ZIP\tGROSS"},
      // The 46 oldest places go to the first files of that day in board order.
      Repeated(46, "ALT.ZIP\tGROSS"),
  });
  EXPECT_EQ(newest, expected);
  std::vector<std::string> links = Facts(summary, "link");
  links.resize(std::min<std::size_t>(links.size(), 52));
  EXPECT_EQ(links, Joined({{"index.html", "neu.html", "gross.2.html#f-HEUTE1.ZIP",
                            "klein.html#f-HEUTE2.ZIP", "klein.html#f-GESTERN.ZIP",
                            "gross.2.html#f-SPAET.ZIP"},
                           RowLinks("gross.html", "ALT.ZIP", 1, 46)}));
}

// Under a file-size limit the spool of the new files cannot be written
// whole: no new-files page is written, every old one stays as it was and
// stays listed, and the run says so.
TEST(SiteNewFiles, SpoolThatCannotBeWrittenKeepsTheOldPages) {
  TempDir dir;
  const std::string config = std::string(kConfig) + "NeuTage 60\n";
  ASSERT_EQ(end_to_end::RunBoard(dir.path, kManyNewFiles, config).run.status, 0);
  const fs::path site = dir.path / "www";
  std::vector<std::string> before;
  for (const char* page : {"neu.html", "neu.2.html", "neu.3.html"}) {
    before.push_back(ReadFile(site / page));
  }

  // A night that writes: without the record of the last one.
  fs::remove(site / ".velkor-nacht");
  testing::ChildOptions options;
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  options.largestFile = 200000;
  const testing::ChildEnd end =
      testing::RunChildProgram(testing::VelkorBinary(), dir.path, {"VELKOR.CFG"}, options);
  EXPECT_EQ(end.result.status, 1);
  EXPECT_NE(end.result.output.find("Err: Fehler beim Schreiben der Datei www/neu.html !?!\n"),
            std::string::npos)
      << end.result.output;
  EXPECT_EQ(end.result.output.find("neu.2.html"), std::string::npos);
  std::size_t i = 0;
  for (const char* page : {"neu.html", "neu.2.html", "neu.3.html"}) {
    EXPECT_EQ(ReadFile(site / page), before[i++]) << page;
  }
  const std::string manifest = ReadFile(site / ".velkor-seiten");
  EXPECT_EQ(manifest.substr(0, manifest.find("alpha")),
            "index.html\nneu.html\nneu.2.html\nneu.3.html\nalle.html\nalle.2.html\nalle.3.html\n");
  EXPECT_TRUE(testing::TemporaryFiles(site).empty());
}

}  // namespace
}  // namespace velkor
