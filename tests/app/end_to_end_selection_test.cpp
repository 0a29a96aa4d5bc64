// Whole runs: which areas reach the lists, by their description and the
// exclude and include prefixes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {


namespace {

// Every area has a file database without files, so a wrongly chosen area
// would show up on the console and in the lists. SPIELE has no description.
TEST(EndToEndSelection, ExcludeAndIncludePrefixes) {
  // Both cases run on this one board, so any difference between their lists comes from the
  // configuration alone. The names cover the edges of prefix matching: PRIVAT and private differ
  // in letter case, PRI is shorter than the prefix PRIV, and SPIELE is a whole name as well as the
  // start of SPIELE2. SPIELE is in neither expected list, even where "Areainclude SPIELE" matches
  // it, so an include prefix does not make up for a missing description.
  const std::string_view boardText = R"~(
    area PRIVAT
      desc Nur fuer den Sysop
      download files/privat/
    area private
      desc Kleinkram
      download files/private/
    area PRI
      desc Drei Buchstaben
      download files/pri/
    area SPIELE
      download files/spiele/
    area SPIELE2
      desc Spiele fuer DOS
      download files/spiele2/
    area UTIL
      desc Werkzeuge
      download files/util/
  )~";

  struct Case {
    std::string what;
    // The full configuration for the run. Neither case sets NeuFlistname, which is why the loop
    // can expect no second list for both.
    std::string config;
    // Only the lines between the console banner and its closing text, which the loop adds. They
    // follow the order of the areas on the board.
    std::string console;
    // The complete document, not an excerpt: an area that is wrongly listed, left out or moved
    // breaks the comparison in its frame and again in the summary table.
    std::string mainList;
  };
  // In the first case PRIV removes PRIVAT and, since case is ignored, private. PRI stays because
  // the name must hold the whole prefix, and its three letters cannot. In the second case "pri"
  // admits PRIVAT, private and PRI, while SPIELE admits SPIELE2; UTIL matches neither prefix and
  // drops out. PRI is listed although Areaexclude names it, so exclude prefixes stop counting once
  // include prefixes are given. The listed areas keep the board's order: PRIVAT comes first
  // although "Areainclude SPIELE" is the earlier line.
  const std::vector<Case> cases = {
      {"PRIV keeps out PRIVAT and private, but not PRI",
       "AreaDat     AREA.DAT\n"
       "Flistname   LISTE.TXT\n"
       "Areaexclude PRIV\n",
       "Bearbeite ... Drei Buchstaben\n"
       "Bearbeite ... Spiele fuer DOS\n"
       "Bearbeite ... Werkzeuge\n",
       MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : PRI -> Drei Buchstaben                                          │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : SPIELE2 -> Spiele fuer DOS                                      │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UTIL -> Werkzeuge                                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
PRI         Drei Buchstaben                                      0          0
SPIELE2     Spiele fuer DOS                                      0          0
UTIL        Werkzeuge                                            0          0
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          0          0

)~") + ListEnd()},

      {"include prefixes in any case; the exclude prefix plays no part",
       "AreaDat     AREA.DAT\n"
       "Flistname   LISTE.TXT\n"
       "Areainclude SPIELE\n"
       "Areainclude pri\n"
       "Areaexclude PRI\n",
       "Bearbeite ... Nur fuer den Sysop\n"
       "Bearbeite ... Kleinkram\n"
       "Bearbeite ... Drei Buchstaben\n"
       "Bearbeite ... Spiele fuer DOS\n",
       MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : PRIVAT -> Nur fuer den Sysop                                    │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : private -> Kleinkram                                            │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : PRI -> Drei Buchstaben                                          │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : SPIELE2 -> Spiele fuer DOS                                      │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
PRIVAT      Nur fuer den Sysop                                   0          0
private     Kleinkram                                            0          0
PRI         Drei Buchstaben                                      0          0
SPIELE2     Spiele fuer DOS                                      0          0
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          0          0

)~") + ListEnd()},
  };

  for (const Case& c : cases) {
    // Adds the case's text to each failure reported in this pass; without it a failed comparison
    // would not tell which configuration was running.
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that each case gets a directory of its own. Both cases write
    // LISTE.TXT, and with a shared directory a list left by the first could be taken for the
    // result of the second.
    testing::TempDir dir;
    const Outcome outcome = RunBoard(dir.path, boardText, c.config);
    // Areas that are skipped, for their prefix or for want of a description, do not count as an
    // error: the run still ends with status 0.
    EXPECT_EQ(outcome.run.status, 0);
    // Comparing the whole output also proves the absence of "Bearbeite ..." lines for skipped
    // areas, which a search for the expected lines would miss.
    EXPECT_EQ(outcome.run.output, ConsoleBanner() + c.console + ConsoleEnd());
    EXPECT_EQ(outcome.mainList, c.mainList);
    // The new list is optional and depends on NeuFlistname in the configuration. An empty optional
    // means that no such list came out, which differs from a list without entries.
    EXPECT_EQ(outcome.newList, std::nullopt);
  }
}

}  // namespace
}  // namespace velkor::end_to_end
