// Whole runs: the name row of the area frame, and the summary lines, with
// names and descriptions of every length.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {


namespace {

// The name row of the frame is filled to the frame's right edge while name
// and description together have at most 56 characters (18 and 56 here), and
// runs past it beyond (57 and 80). An empty name leaves two blanks between
// the colon and the arrow. The summary lines widen the same way.
TEST(EndToEndFrame, AreaNameRowFill) {
  testing::TempDir dir;
  // The lengths of name and description are chosen around the limit of 56: SPIELE has 6 + 12 = 18,
  // GRAFIK 6 + 50 = 56, ZEICHNUNGEN1 12 + 45 = 57 and KRAMKISTE_SONSTIGES1 20 + 60 = 80. Rewording
  // any of them moves the case it stands for, so keep the sums when editing. The last area line
  // has no name at all. No area has a file, which keeps the listings down to frames, headings and
  // zero totals.
  const Outcome outcome = RunBoard(dir.path, R"~(
    area SPIELE
      desc Schachspiele
      download files/spiele/
    area GRAFIK
      desc Bilder und Zeichnungen fuer alle, die gerne malen.
      download files/grafik/
    area ZEICHNUNGEN1
      desc Vektorgrafik, Pixelgrafik und Werkzeuge dazu.
      download files/zeichnungen/
    area KRAMKISTE_SONSTIGES1
      desc Alles, was in keine andere Area passt, und noch etwas mehr!!
      download files/kram/
    area
      desc Ohne Namen
      download files/ohne/
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n");

  // Neither an overlong name row nor an area without a name counts as an error for the exit
  // status.
  EXPECT_EQ(outcome.run.status, 0);
  // The progress line shows the description alone and at full length, even the one of 60
  // characters. The area without a name can therefore still be told apart on the console.
  EXPECT_EQ(outcome.run.output,
            ConsoleBanner() +
                "Bearbeite ... Schachspiele\n"
                "Bearbeite ... Bilder und Zeichnungen fuer alle, die gerne malen.\n"
                "Bearbeite ... Vektorgrafik, Pixelgrafik und Werkzeuge dazu.\n"
                "Bearbeite ... Alles, was in keine andere Area passt, und noch etwas mehr!!\n"
                "Bearbeite ... Ohne Namen\n" +
                ConsoleEnd());

  // The frame is 78 columns wide, and at least four blanks stand between the description and the
  // right border. GRAFIK uses exactly those four: 2 + 11 + 6 + 4 + 50 + 4 + 1 = 78. One character
  // more puts the border of ZEICHNUNGEN1 in column 79, and KRAMKISTE_SONSTIGES1 reaches 102. The
  // other frame rows keep their width, so the border sticks out in the name row alone.  In the
  // summary at least two blanks follow the name and four come before a one-digit count; an empty
  // name leaves twelve blanks.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : SPIELE -> Schachspiele                                          │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : GRAFIK -> Bilder und Zeichnungen fuer alle, die gerne malen.    │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : ZEICHNUNGEN1 -> Vektorgrafik, Pixelgrafik und Werkzeuge dazu.    │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KRAMKISTE_SONSTIGES1 -> Alles, was in keine andere Area passt, und noch etwas mehr!!    │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea :  -> Ohne Namen                                                  │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
SPIELE      Schachspiele                                         0          0
GRAFIK      Bilder und Zeichnungen fuer alle, die gerne malen.    0          0
ZEICHNUNGEN1  Vektorgrafik, Pixelgrafik und Werkzeuge dazu.        0          0
KRAMKISTE_SONSTIGES1  Alles, was in keine andere Area passt, und noch etwas mehr!!    0          0
            Ohne Namen                                           0          0
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          0          0

)~") + ListEnd());
}

}  // namespace
}  // namespace velkor::end_to_end
