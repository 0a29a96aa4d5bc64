// Whole runs of the built program on boards made with the board builder. Each
// test reads like a transcript: the board, the configuration, the console and
// both list documents from first byte to last, written out as the sysop sees
// them (UTF-8 here, code page 437 with CR LF in the files).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "board_builder/board_builder.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {

namespace fs = std::filesystem;

namespace {

// The entry of the file UTILS.ZIP as the entry lines are meant to look,
// dated 14 March 1995 and run on 1 April 1995: "+" in the main list, new
// with the default 30 days, and the transfer note for 2400 and 14400 wrapped
// together with the description.
TEST(EndToEnd, UtilsZipWithTwoTransferRates) {
  testing::TempDir dir;
  const Outcome outcome = RunBoard(dir.path, R"~(
    area UTIL
      desc Werkzeuge und Hilfsprogramme
      download files/util/
      file UTILS.ZIP
        size 100000
        date 1995-03-14
        desc Sammlung kleiner Hilfsprogramme fuer die Mailbox mit deutscher Anleitung und Beispielen
      file LIESMICH.TXT
        size 0
        date 1994-12-24
        desc Hinweise
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "NeuFlistname NEU.TXT\n"
                                   "Xfer 2400\n"
                                   "Xfer 14400\n",
                                   {1995, 4, 1}, "796694400");  // 1995-04-01 00:00:00 UTC

  EXPECT_EQ(outcome.run.status, 0);
  EXPECT_EQ(outcome.run.output,
            ConsoleBanner() + "Bearbeite ... Werkzeuge und Hilfsprogramme\n" + ConsoleEnd());

  // LIESMICH.TXT: "Hinweise", two blanks and a 36-character note make exactly
  // 46 characters, one line.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UTIL -> Werkzeuge und Hilfsprogramme                            │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

UTILS.ZIP      100000 14.03.95+ Sammlung kleiner Hilfsprogramme fuer die␠
                                Mailbox mit deutscher Anleitung und Beispielen␠
                                (Xfer 2400 - 355 sec ; 14400 - 60 sec )
LIESMICH.TXT        0 24.12.94  Hinweise  (Xfer 2400 - 1 sec ; 14400 - 1 sec )


( *** Gesamt : 100000 Bytes in 2 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
UTIL        Werkzeuge und Hilfsprogramme                         2         97
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          2         97

)~") + ListEnd());

  EXPECT_EQ(outcome.newList, NewListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UTIL -> Werkzeuge und Hilfsprogramme                            │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

UTILS.ZIP      100000 14.03.95  Sammlung kleiner Hilfsprogramme fuer die␠
                                Mailbox mit deutscher Anleitung und Beispielen␠
                                (Xfer 2400 - 355 sec ; 14400 - 60 sec )
)~") + ListEnd());
}

// A typical board on 15 June 2026: header and footer texts, the three age
// markers, a description with umlauts and box glyphs wrapped over three lines,
// a path without blanks cut after 46 characters, a rate that gives no
// transfer time, and a file in the future.
TEST(EndToEnd, TypicalBoardWithHeaderFooterAndMarkers) {
  testing::TempDir dir;
  testing::WriteFile(dir.path / "KOPF.TXT", testing::Cp437Bytes("░▒▓ Die Box am Deich ▓▒░\n"
                                                                "Dateiliste für Gäste\n"));
  testing::WriteFile(dir.path / "FUSS.TXT", "Viel Spass beim Saugen!\n");
  const Outcome outcome = RunBoard(dir.path, R"~(
    area DOS
      desc Programme für DOS
      download files/dos/
      file HEUTE.ZIP
        size 4096
        date today
        desc Frisch hochgeladen
      file WOCHE.PAK
        size 1800
        date 2026-06-08
        desc Acht Tage alt: also noch ein Plus und kein Stern, obwohl es knapp war. ╔═╗ Größe geprüft.
      file ALT.ZIP
        size 123
        date 2026-05-16
        desc Alt
      file LANG.TXT
        size 5000
        date 2026-01-10
        desc Pfad: /box/dateien/upload/neu/geprueft/freigegeben/archiv/2026/juni/ ist ein langer Pfad
      file MORGEN.ZIP
        size 1
        date 2026-06-20
  )~",
                                   "; Die Box am Deich\n"
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "NeuFlistname NEU.TXT\n"
                                   "Flistheader  KOPF.TXT\n"
                                   "Flistdowner  FUSS.TXT\n"
                                   "Xfer 9600\n"
                                   "Xfer 0\n");

  // 15 June 2026 is day number 46185: "+" above 46155, "*" above 46178, new
  // above 46155. WOCHE.PAK (46178) is "+", ALT.ZIP (16 May, 46156) just "+",
  // LANG.TXT is old and in the main list only, MORGEN.ZIP lies ahead and is "*".
  EXPECT_EQ(outcome.run.status, 0);
  EXPECT_EQ(outcome.run.output,
            ConsoleBanner() + testing::Cp437Bytes("Bearbeite ... Programme für DOS\n") +
                ConsoleEnd());

  const std::string header = Listing(R"~(
░▒▓ Die Box am Deich ▓▒░
Dateiliste für Gäste
)~");
  const std::string frame = Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : DOS -> Programme für DOS                                        │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

)~");

  EXPECT_EQ(outcome.mainList, header + MainListBanner() + frame + Listing(R"~(
HEUTE.ZIP        4096 15.06.26* Frisch hochgeladen  (Xfer 9600 - 4 sec ; 0 - ?␠
                                sec )
WOCHE.PAK        1800 08.06.26+ Acht Tage alt: also noch ein Plus und kein␠
                                Stern, obwohl es knapp war. ╔═╗ Größe geprüft.␠
                                (Xfer 9600 - 2 sec ; 0 - ? sec )
ALT.ZIP           123 16.05.26+ Alt  (Xfer 9600 - 1 sec ; 0 - ? sec )
LANG.TXT         5000 10.01.26  Pfad:␠
                                /box/dateien/upload/neu/geprueft/freigegeben/a
                                rchiv/2026/juni/ ist ein langer Pfad  (Xfer␠
                                9600 - 5 sec ; 0 - ? sec )
MORGEN.ZIP          1 20.06.26*   (Xfer 9600 - 1 sec ; 0 - ? sec )


( *** Gesamt : 11020 Bytes in 5 Dateien *** )


Viel Spass beim Saugen!
)~") + SummaryHead() + Listing(R"~(
DOS         Programme für DOS                                    5         10
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          5         10

)~") + ListEnd());

  EXPECT_EQ(outcome.newList, header + NewListBanner() + frame + Listing(R"~(
HEUTE.ZIP        4096 15.06.26  Frisch hochgeladen  (Xfer 9600 - 4 sec ; 0 - ?␠
                                sec )
WOCHE.PAK        1800 08.06.26  Acht Tage alt: also noch ein Plus und kein␠
                                Stern, obwohl es knapp war. ╔═╗ Größe geprüft.␠
                                (Xfer 9600 - 2 sec ; 0 - ? sec )
ALT.ZIP           123 16.05.26  Alt  (Xfer 9600 - 1 sec ; 0 - ? sec )
MORGEN.ZIP          1 20.06.26    (Xfer 9600 - 1 sec ; 0 - ? sec )
Viel Spass beim Saugen!
)~") + ListEnd());
}

}  // namespace
}  // namespace velkor::end_to_end
