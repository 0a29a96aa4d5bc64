// The site of a small board, page by page as a reader's browser gets it:
// whole pages written out by hand, run on 15 June 2026.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <string_view>

#include "output/site/site_style.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Three areas that between them cover the cases the pages below expect. UTIL and SPIELE hold
// files, and the last area holds none. SPIELE and spiele differ only in case, so the second one's
// page becomes spiele-2.html. KAPUTT.DAT has no size and counts as 0 bytes. Its date word 0x1FA0
// splits, by the DOS layout, into year 1980 + 15, month 13 and day 0, which is no real day. Sizes,
// dates and order here feed the totals and rows written out in the tests, so a change here has to
// be carried through to them.
constexpr char kBoard[] = R"~(
  area UTIL
    desc Werkzeuge & Hilfen für DOS
    download D:\FILES\UTIL\
    file UTILS.ZIP
      size 100000
      date 1995-03-14
      desc Sammlung <kleiner> Hilfsprogramme
    file HEUTE.ZIP
      size 1234567
      date today
      desc Frisch hochgeladen
    file KAPUTT.DAT
      dosdate 0x1FA0
  area SPIELE
    desc Spiele
    download spiele/
    file SCHACH.ZIP
      size 4096
      date 2026-05-20
      desc Schach
  area spiele
    desc Noch mehr Spiele
    download spiele2/
)~";

constexpr char kConfig[] =
    "AreaDat     AREA.DAT\n"
    "Flistname   LISTE.TXT\n"
    "Flistheader KOPF.TXT\n"
    "Flistdowner FUSS.TXT\n"
    "Xfer        2400\n"
    "Xfer        0\n"
    "HtmlOrdner  www/seiten\n"
    "HtmlTitel   Die Box am Deich\n"
    "Weblink     D:\\FILES\\ https://box.example/dateien/\n";

// The head every page shares, with its title, description and, where
// given, the link to the feed.
std::string PageStart(std::string_view title, std::string_view description) {
  // The style sheet and its hash come from the site's own header, so a change of style needs no
  // edit of the expected pages. Title and description go in as they are: a caller passes them
  // already escaped, as the UTIL page does with "&amp;". The single quotes around the hash belong
  // to the literals on either side of it.
  return std::string(R"~(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src ')~") +
         std::string(kSiteStyleHash) + R"~('; base-uri 'none'; form-action 'none'">
<meta name="color-scheme" content="light dark">
<meta name="generator" content="Velkor 1.03">
<title>)~" + std::string(title) + "</title>\n<meta name=\"description\" content=\"" +
         std::string(description) + "\">\n<style>" + std::string(kSiteStylesheet) +
         "</style>\n</head>\n<body>\n";
}

// Drops the newline after a raw literal's opening.
std::string Page(std::string_view text) {
  // Just one newline goes, so a blank line that a page really starts with would survive. The test
  // for empty comes first because front() on an empty view is undefined.
  if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  return std::string(text);
}

// Keeps a run's folder and its results together, since the tests read the pages from disk after
// the run has ended. It is filled in place through a reference or a pointer, so the folder stays
// with the object the test holds.
struct SiteRun {
  TempDir dir;
  end_to_end::Outcome outcome;
  // Set by hand after the run and not read from the configuration, so it has to match the
  // HtmlOrdner line. After a run without that line it names a folder that does not exist.
  fs::path site;
};

// Header and footer are written before the board runs, because the configuration names them and
// the run reads them.
void RunSampleSite(SiteRun& run, std::string_view config) {
  // The tab, the angle brackets, the control byte and the CR LF ends each test a step of the
  // conversion: the index keeps the tab, escapes the brackets, shows byte 1 as the CP437 smiley
  // and ends its lines with LF alone.
  WriteFile(run.dir.path / "KOPF.TXT", "\tDie Box <am> Deich\r\n\x01 Willkommen\r\n");
  // Byte 0x81 is ü in CP437. Byte 0x1A is the DOS end-of-file mark, so the index stops after
  // "Tschüss". The literal is split after \x1A because the "da" of "danach" are hex digits and
  // would otherwise be read as part of the escape.
  WriteFile(run.dir.path / "FUSS.TXT", "Tsch\x81ss\x1A" "danach nichts");
  run.outcome = end_to_end::RunBoard(run.dir.path, kBoard, config);
  run.site = run.dir.path / "www" / "seiten";
}

// Checks the console, the whole start page and the manifest of one run. The random-looking part of
// the shard names is masked before the manifest is compared, while the order of its lines still
// counts.
TEST(SitePages, IndexOfTheBoard) {
  SiteRun run;
  RunSampleSite(run, kConfig);
  EXPECT_EQ(run.outcome.run.status, 0);
  // The console speaks CP437, so the expected text, UTF-8 in this source, is converted first. The
  // area without files gets its line too.
  EXPECT_EQ(run.outcome.run.output,
            end_to_end::ConsoleBanner() +
                testing::Cp437Bytes("Bearbeite ... Werkzeuge & Hilfen für DOS\n"
                                    "Bearbeite ... Spiele\n"
                                    "Bearbeite ... Noch mehr Spiele\n") +
                end_to_end::ConsoleEnd());

  // The totals follow from the board: 100000 + 1234567 + 0 = 1334567 bytes for UTIL, and 4096 more
  // make 1338663, which is 1,3 MB at 1048576 bytes to the MB. "Neu" counts the 30-day window:
  // HEUTE.ZIP is from the day of the run and SCHACH.ZIP is 26 days old, so the sum is 2.
  // KAPUTT.DAT counts as a file but never as new or newest.
  EXPECT_EQ(ReadFile(run.site / "index.html"), PageStart("Die Box am Deich",
                      "Dateiliste von Die Box am Deich: alle Areas mit Anzahl und Größe ihrer "
                      "Dateien, die neuen und die neuesten Dateien.") + Page(R"~(
<header><h1>Die Box am Deich</h1></header>
<main>
<pre class="text">
	Die Box &lt;am&gt; Deich
☺ Willkommen
</pre>
<p class="legend">Dateien der letzten 7 Tage sind mit <b>*</b> markiert, Dateien der letzten 30 Tage mit <b>+</b>.</p>
<table class="areas">
<thead><tr><th scope="col">Area</th><th scope="col">Beschreibung</th><th scope="col" class="num">Dateien</th><th scope="col" class="num">Größe</th><th scope="col" class="num">Neu</th><th scope="col" class="date">Neueste</th></tr></thead>
<tbody>
<tr><td class="name"><a href="util.html">UTIL</a></td><td class="desc">Werkzeuge &amp; Hilfen für DOS</td><td class="num" data-label="Dateien">3</td><td class="num" data-label="Größe"><span title="1.334.567 Bytes">1,3 MB</span></td><td class="num" data-label="Neu">1</td><td class="date" data-label="Neueste"><time datetime="2026-06-15">15.06.2026</time></td></tr>
<tr><td class="name"><a href="spiele.html">SPIELE</a></td><td class="desc">Spiele</td><td class="num" data-label="Dateien">1</td><td class="num" data-label="Größe"><span title="4.096 Bytes">4,0 KB</span></td><td class="num" data-label="Neu">1</td><td class="date" data-label="Neueste"><time datetime="2026-05-20">20.05.2026</time></td></tr>
<tr><td class="name"><a href="spiele-2.html">spiele</a></td><td class="desc">Noch mehr Spiele</td><td class="num" data-label="Dateien">0</td><td class="num" data-label="Größe">0 Bytes</td><td class="num" data-label="Neu">0</td><td class="date" data-label="Neueste">–</td></tr>
</tbody>
<tfoot><tr><td class="name">Gesamt</td><td class="desc"></td><td class="num" data-label="Dateien">4</td><td class="num" data-label="Größe"><span title="1.338.663 Bytes">1,3 MB</span></td><td class="num" data-label="Neu">2</td><td class="date" data-label="Neueste"><time datetime="2026-06-15">15.06.2026</time></td></tr></tfoot>
</table>
<p><a href="neu.html">Dateien der letzten 30 Tage</a>: 2 Dateien</p>
<p><a href="alle.html">Alle Dateien nach Namen</a>: 4 Dateien</p>
<p><a href="suche.html">Dateien suchen</a></p>
<pre class="text">
Tschüss</pre>
</main>
<footer><p>Erstellt von Velkor 1.03 am <time datetime="2026-06-15">15.06.2026</time></p></footer>
</body>
</html>
)~"));
  // The search's page comes with the site, and its index after the areas' pages.
  // A shard's name "suche.w.0123456789ab.json" as "suche.w.*.json".
  EXPECT_EQ(std::regex_replace(ReadFile(run.site / ".velkor-seiten"),
                               std::regex("suche\\.([a-z])\\.[0-9a-f]{12}\\.json"), "suche.$1.*.json"),
            "index.html\nsuche.html\nneu.html\nalle.html\nutil.html\nspiele.html\nspiele-2.html\n"
            "suche.r.*.json\nsuche.w.*.json\nsuche.json\nsuche.js\n");
}

TEST(SitePages, AreaPageWithLinksMarkersAndTransferTimes) {
  SiteRun run;
  RunSampleSite(run, kConfig);
  // HEUTE.ZIP is new and '*'; KAPUTT.DAT has month 13 and shows the list's digits.
  EXPECT_EQ(ReadFile(run.site / "util.html"), PageStart("UTIL – Die Box am Deich",
                      "Die Dateien der Area UTIL von Die Box am Deich: Werkzeuge &amp; Hilfen für "
                      "DOS.") + Page(R"~(
<nav aria-label="Seiten der Mailbox"><a href="index.html">Übersicht</a><a href="neu.html">Neue Dateien</a></nav>
<header><p class="site">Die Box am Deich</p><h1>UTIL</h1><p class="about">Werkzeuge &amp; Hilfen für DOS</p></header>
<main>
<p class="legend">Dateien der letzten 7 Tage sind mit <b>*</b> markiert, Dateien der letzten 30 Tage mit <b>+</b>. Übertragung: geschätzte Dauer je Rate.</p>
<table class="files grouped">
<thead><tr><th scope="col">Datei</th><th scope="col" class="num">Größe</th><th scope="col" class="date">Datum</th><th scope="col">Beschreibung</th><th scope="col" class="xfer">Übertragung</th></tr></thead>
<tbody>
<tr id="f-UTILS.ZIP"><td class="name"><a href="https://box.example/dateien/UTIL/UTILS.ZIP">UTILS.ZIP</a></td><td class="num size" title="100.000 Bytes">97,7 KB</td><td class="date">14.03.1995</td><td class="desc">Sammlung &lt;kleiner&gt; Hilfsprogramme</td><td class="xfer"><span title="355 Sekunden">2400: 6 min</span> <span>0: ?</span></td></tr>
<tr id="f-HEUTE.ZIP"><td class="name"><a href="https://box.example/dateien/UTIL/HEUTE.ZIP">HEUTE.ZIP</a></td><td class="num size" title="1.234.567 Bytes">1,2 MB</td><td class="date">15.06.2026<span class="mark" aria-hidden="true">*</span><span class="sr"> (letzte 7 Tage)</span></td><td class="desc">Frisch hochgeladen</td><td class="xfer"><span title="4.373 Sekunden">2400: 1 h 13 min</span> <span>0: ?</span></td></tr>
<tr id="f-KAPUTT.DAT"><td class="name"><a href="https://box.example/dateien/UTIL/KAPUTT.DAT">KAPUTT.DAT</a></td><td class="num size">0 Bytes</td><td class="date">–</td><td class="desc"></td><td class="xfer"><span>2400: 1 s</span> <span>0: ?</span></td></tr>
</tbody>
<tfoot><tr><td colspan="5">Gesamt: <span title="1.334.567 Bytes">1,3 MB</span> in 3 Dateien</td></tr></tfoot>
</table>
</main>
<footer><p>Erstellt von Velkor 1.03 am <time datetime="2026-06-15">15.06.2026</time></p></footer>
</body>
</html>
)~"));
  // The area without files still has its page, with a table that says so.
  const std::string empty = ReadFile(run.site / "spiele-2.html");
  // The heading's lower case shows that the page belongs to the second area and not to SPIELE,
  // whose name differs only in case.
  EXPECT_NE(empty.find("<h1>spiele</h1>"), std::string::npos);
  // Body and foot are matched as one piece, so the notice has to be the only row. The span of 5
  // counts the transfer column, which is there because the configuration has Xfer lines.
  EXPECT_NE(empty.find("<tbody>\n<tr><td colspan=\"5\">Keine Dateien.</td></tr>\n</tbody>\n"
                       "<tfoot><tr><td colspan=\"5\">Gesamt: 0 Bytes in 0 Dateien</td></tr>"
                       "</tfoot>"),
            std::string::npos);
}

// The newest files of the whole board first, KAPUTT.DAT left out as it has
// no real day; then the new files in one table, an area a row group.
TEST(SitePages, NewFilesByArea) {
  SiteRun run;
  RunSampleSite(run, kConfig);
  // UTILS.ZIP of 1995 stands in the first table, which is not bound to the 30 days, and is absent
  // from the second. SCHACH.ZIP at 26 days is past the 7-day mark and gets "+". It has no download
  // address, so its name is plain text, yet its row on spiele.html is still linked from both
  // tables.
  EXPECT_EQ(ReadFile(run.site / "neu.html"),
            PageStart("Neue Dateien – Die Box am Deich",
                      "Die neuesten Dateien von Die Box am Deich und die Dateien der letzten 30 "
                      "Tage, nach Areas geordnet.") + Page(R"~(
<nav aria-label="Seiten der Mailbox"><a href="index.html">Übersicht</a><a href="neu.html">Neue Dateien</a></nav>
<header><p class="site">Die Box am Deich</p><h1>Neue Dateien</h1><p>Die neuesten Dateien der Mailbox, dann die Dateien der letzten 30 Tage, nach Areas geordnet.</p></header>
<main>
<p class="legend">Dateien der letzten 7 Tage sind mit <b>*</b> markiert, Dateien der letzten 30 Tage mit <b>+</b>. Übertragung: geschätzte Dauer je Rate.</p>
<section aria-labelledby="neueste">
<h2 id="neueste">Die neuesten Dateien</h2>
<table class="files newest">
<thead><tr><th scope="col">Datei</th><th scope="col">Area</th><th scope="col" class="num">Größe</th><th scope="col" class="date">Datum</th><th scope="col">Beschreibung</th><th scope="col" class="xfer">Übertragung</th></tr></thead>
<tbody>
<tr><td class="name"><a href="https://box.example/dateien/UTIL/HEUTE.ZIP">HEUTE.ZIP</a></td><td class="area" data-label="Area"><a href="util.html#f-HEUTE.ZIP">UTIL</a></td><td class="num size" title="1.234.567 Bytes">1,2 MB</td><td class="date">15.06.2026<span class="mark" aria-hidden="true">*</span><span class="sr"> (letzte 7 Tage)</span></td><td class="desc">Frisch hochgeladen</td><td class="xfer"><span title="4.373 Sekunden">2400: 1 h 13 min</span> <span>0: ?</span></td></tr>
<tr><td class="name">SCHACH.ZIP</td><td class="area" data-label="Area"><a href="spiele.html#f-SCHACH.ZIP">SPIELE</a></td><td class="num size" title="4.096 Bytes">4,0 KB</td><td class="date">20.05.2026<span class="mark" aria-hidden="true">+</span><span class="sr"> (letzte 30 Tage)</span></td><td class="desc">Schach</td><td class="xfer"><span>2400: 15 s</span> <span>0: ?</span></td></tr>
<tr><td class="name"><a href="https://box.example/dateien/UTIL/UTILS.ZIP">UTILS.ZIP</a></td><td class="area" data-label="Area"><a href="util.html#f-UTILS.ZIP">UTIL</a></td><td class="num size" title="100.000 Bytes">97,7 KB</td><td class="date">14.03.1995</td><td class="desc">Sammlung &lt;kleiner&gt; Hilfsprogramme</td><td class="xfer"><span title="355 Sekunden">2400: 6 min</span> <span>0: ?</span></td></tr>
</tbody>
</table>
</section>
<section aria-labelledby="nach-areas">
<h2 id="nach-areas">Dateien der letzten 30 Tage</h2>
<table class="files">
<thead><tr><th scope="col">Datei</th><th scope="col" class="num">Größe</th><th scope="col" class="date">Datum</th><th scope="col">Beschreibung</th><th scope="col" class="xfer">Übertragung</th></tr></thead>
<tbody>
<tr class="group"><th colspan="5" scope="rowgroup"><a href="util.html">UTIL</a> <span class="about">Werkzeuge &amp; Hilfen für DOS</span></th></tr>
<tr><td class="name"><a href="https://box.example/dateien/UTIL/HEUTE.ZIP">HEUTE.ZIP</a> <a class="at" href="util.html#f-HEUTE.ZIP" aria-label="Zeile in der Area">#</a></td><td class="num size" title="1.234.567 Bytes">1,2 MB</td><td class="date">15.06.2026<span class="mark" aria-hidden="true">*</span><span class="sr"> (letzte 7 Tage)</span></td><td class="desc">Frisch hochgeladen</td><td class="xfer"><span title="4.373 Sekunden">2400: 1 h 13 min</span> <span>0: ?</span></td></tr>
</tbody>
<tbody>
<tr class="group"><th colspan="5" scope="rowgroup"><a href="spiele.html">SPIELE</a> <span class="about">Spiele</span></th></tr>
<tr><td class="name">SCHACH.ZIP <a class="at" href="spiele.html#f-SCHACH.ZIP" aria-label="Zeile in der Area">#</a></td><td class="num size" title="4.096 Bytes">4,0 KB</td><td class="date">20.05.2026<span class="mark" aria-hidden="true">+</span><span class="sr"> (letzte 30 Tage)</span></td><td class="desc">Schach</td><td class="xfer"><span>2400: 15 s</span> <span>0: ?</span></td></tr>
</tbody>
</table>
</section>
</main>
<footer><p>Erstellt von Velkor 1.03 am <time datetime="2026-06-15">15.06.2026</time></p></footer>
</body>
</html>
)~"));
}

// The site is one more rendering: the lists of a run with it are the lists of
// the same run without it, byte for byte.
TEST(SitePages, ListsStayTheSame) {
  SiteRun with;
  RunSampleSite(with, kConfig);
  SiteRun without;
  std::string plain = kConfig;
  // Erases from HtmlOrdner to the end, taking the title and the Weblink along. If the key were
  // ever gone from kConfig, find would return npos and erase would throw, so the test could not
  // quietly compare two equal runs.
  plain.erase(plain.find("HtmlOrdner"));
  RunSampleSite(without, plain);
  // Shows that the second run really made no site; otherwise the comparisons would say nothing.
  EXPECT_FALSE(fs::exists(without.dir.path / "www"));
  EXPECT_EQ(with.outcome.run.output, without.outcome.run.output);
  EXPECT_EQ(with.outcome.mainList, without.outcome.mainList);
  // Two empty lists would be equal as well, so the list must have content.
  EXPECT_FALSE(with.outcome.mainList.empty());
}

// Every option of the site and of links on: the feed, files found on disk
// through the Laufwerk line (one missing), the catalogue. The lists and the
// console are those of the same run with none of them, byte for byte.
TEST(SitePages, ListsStayTheSameWithEveryOption) {
  std::string board = kBoard;
  // The search text includes the indentation, so the new line lands whole before UTIL's first file
  // and belongs to that area.
  board.insert(board.find("    file UTILS.ZIP"), "    listpath lists/UTIL.BBS\n");
  // The options both runs share. NeuFlistname adds the second list compared at the end, and
  // Laufwerk maps drive D: to the folder d below the run's directory.
  const std::string lists =
      "AreaDat     AREA.DAT\n"
      "Flistname   LISTE.TXT\n"
      "NeuFlistname NEU.TXT\n"
      "Flistheader KOPF.TXT\n"
      "Flistdowner FUSS.TXT\n"
      "Xfer        2400\n"
      "Laufwerk    D: d\n";
  // Given to the first run only, so any difference in lists or console would come from these
  // lines.
  const std::string site =
      "HtmlOrdner  www/seiten\n"
      "HtmlTitel   Die Box am Deich\n"
      "HtmlAdresse https://box.example/seiten/\n"
      "Weblink     D:\\FILES\\ https://box.example/dateien/\n"
      "Weblink     spiele/ /spiele/\n"
      "JsonListe   KATALOG.JSON\n";
  // Does not use RunSampleSite, because this board needs a file on disk before it runs. Of UTIL's
  // files only UTILS.ZIP is created, in lower case, to stand for D:\FILES\UTIL\UTILS.ZIP. The
  // result is on the heap, so the folder's owner is handed over without being copied or moved.
  const auto run = [&](const std::string& config) {
    auto result = std::make_unique<SiteRun>();
    testing::WriteFile(result->dir.path / "d/files/util/utils.zip", "");
    testing::WriteFile(result->dir.path / "KOPF.TXT", "Kopf\r\n");
    testing::WriteFile(result->dir.path / "FUSS.TXT", "Fuss\r\n");
    result->outcome = end_to_end::RunBoard(result->dir.path, board, config);
    result->site = result->dir.path / "www" / "seiten";
    return result;
  };
  const std::unique_ptr<SiteRun> with = run(lists + site);
  // A failed run or a missing feed ends the test here, since equal lists would then prove little;
  // the console text is added to the message.
  ASSERT_EQ(with->outcome.run.status, 0) << with->outcome.run.output;
  ASSERT_TRUE(fs::exists(with->site / "neu.atom"));
  const std::string util = ReadFile(with->site / "util.html");
  // The address takes the spelling found on disk, the visible name that of the board.
  EXPECT_NE(util.find("dateien/util/utils.zip\">UTILS.ZIP<"), std::string::npos);
  // HEUTE.ZIP is missing on disk, so its name has no link, although the Weblink covers its folder.
  EXPECT_NE(util.find("<td class=\"name\">HEUTE.ZIP</td>"), std::string::npos);
  const std::unique_ptr<SiteRun> without = run(lists);
  EXPECT_FALSE(fs::exists(without->dir.path / "www"));
  EXPECT_EQ(with->outcome.run.output, without->outcome.run.output);
  EXPECT_EQ(with->outcome.mainList, without->outcome.mainList);
  // Two absent lists would compare equal, so the new-files list has to exist before the comparison
  // means anything.
  ASSERT_TRUE(with->outcome.newList.has_value());
  EXPECT_EQ(with->outcome.newList, without->outcome.newList);
}

}  // namespace
}  // namespace velkor
