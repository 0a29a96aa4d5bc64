// Whole runs: which files go into the new-files list. An age limit other than
// the default 30 days, and a board of several areas, each framed in the
// new-files list right before its first new file and not at all without one.
#include <gtest/gtest.h>

#include <string>

#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {

namespace {

// NeuTage 10 on 15 June 2026 (day number 46185): new means a day number above
// 46175, so 6 June is new and 5 June is not. The markers do not move with the
// age limit: "*" above 46178, "+" above 46155, in the main list only. The
// new-files banner shows the limit; the main list's legend keeps 30 and 7.
TEST(EndToEndNewFiles, AgeLimitOfTenDays) {
  testing::TempDir dir;
  // The day numbers fit 365 for each year since 1900, 30 for each month and then the day: 126 *
  // 365 + 6 * 30 + 15 = 46185. Ages are therefore not calendar days across a month's end. 16 May
  // gives 45990 + 150 + 16 = 46156, an age of 29, although the calendar counts 30 days. The files
  // sit in pairs on both sides of each limit: SECHS and SIEBEN for "*", NEUN and ZEHN for the
  // new-files list, MONAT and DREISSIG for "+". They are deliberately out of date order, so
  // sorting would show.
  const Outcome outcome = RunBoard(dir.path, R"~(
    area UPLOAD
      desc Neue Uploads
      download files/upload/
      file ALT.ZIP
        size 1000
        date 2025-12-24
        desc Vom letzten Jahr
      file NEUN.ZIP
        size 2000
        date 2026-06-06
        desc Neun Tage alt
      file ZEHN.ZIP
        size 3000
        date 2026-06-05
        desc Zehn Tage alt
      file HEUTE.ZIP
        size 4000
        date 2026-06-15
        desc Von heute
      file MONAT.ZIP
        size 5000
        date 2026-05-16
        desc Neunundzwanzig Tage alt
      file SIEBEN.ZIP
        size 6000
        date 2026-06-08
        desc Sieben Tage alt
      file SECHS.ZIP
        size 7000
        date 2026-06-09
        desc Sechs Tage alt
      file DREISSIG.ZIP
        size 8000
        date 2026-05-15
        desc Dreissig Tage alt
      file ZUKUNFT.ZIP
        size 9000
        date 2026-06-20
        desc Erst in fuenf Tagen
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "NeuFlistname NEU.TXT\n"
                                   "NeuTage      10\n");

  // A file dated after today, such as ZUKUNFT.ZIP, does not disturb the run or its exit status.
  EXPECT_EQ(outcome.run.status, 0);
  // The age limit leaves no trace on the console, and the area is announced once although its
  // entries go into two lists.
  EXPECT_EQ(outcome.run.output, ConsoleBanner() + "Bearbeite ... Neue Uploads\n" + ConsoleEnd());

  // With a single area the frame and column headings are the same text in both lists, so they are
  // kept once and used in both comparisons below. The text starts with the blank lines that set
  // the frame off from the banner and ends with the one before the first entry.
  const std::string frame = Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UPLOAD -> Neue Uploads                                          │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

)~");

  // SECHS.ZIP has day number 46179 and gets "*", while SIEBEN.ZIP with 46178 is not above that
  // limit and falls to "+". MONAT.ZIP with 46156 is the last to get "+", DREISSIG.ZIP with 46155
  // gets a blank. ZUKUNFT.ZIP with 46190 passes every limit and is marked like a file of today.
  // The summary shows 45000 bytes as 43, since 45000 / 1024 is 43.9 and the fraction is dropped.
  EXPECT_EQ(outcome.mainList, MainListBanner() + frame + Listing(R"~(
ALT.ZIP          1000 24.12.25  Vom letzten Jahr
NEUN.ZIP         2000 06.06.26+ Neun Tage alt
ZEHN.ZIP         3000 05.06.26+ Zehn Tage alt
HEUTE.ZIP        4000 15.06.26* Von heute
MONAT.ZIP        5000 16.05.26+ Neunundzwanzig Tage alt
SIEBEN.ZIP       6000 08.06.26+ Sieben Tage alt
SECHS.ZIP        7000 09.06.26* Sechs Tage alt
DREISSIG.ZIP     8000 15.05.26  Dreissig Tage alt
ZUKUNFT.ZIP      9000 20.06.26* Erst in fuenf Tagen


( *** Gesamt : 45000 Bytes in 9 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
UPLOAD      Neue Uploads                                         9         43
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          9         43

)~") + ListEnd());

  // The banner is written out because it carries the limit of 10; the tests with the default limit
  // compare with NewListBanner(). The number is set to the right, with extra blanks in front of
  // it. Entries keep the order of the area. ZEHN.ZIP with 46175 is missing although the main list
  // marks it "+", so the marker does not tell whether a file is in this list. A date in the future
  // counts as new.
  EXPECT_EQ(outcome.newList, Listing(R"~(

╔════════════════════════════════════════════════════════════════════════════╗
║▓▓▓▓▓▓▓▓▓▒░      Fileliste erstellt von Velkor V 1.03  BETA      ░▒▓▓▓▓▓▓▓▓▓║
║▓▓▓▓▓▓▓▓▓▒░        Freeware (C) 2026 - die Velkor-Autoren        ░▒▓▓▓▓▓▓▓▓▓║
║▓▓▓▓▓▓▓▓▓▒░           Neue Dateien seit   10 Tagen.              ░▒▓▓▓▓▓▓▓▓▓║
╚════════════════════════════════════════════════════════════════════════════╝

)~") + frame + Listing(R"~(
NEUN.ZIP         2000 06.06.26  Neun Tage alt
HEUTE.ZIP        4000 15.06.26  Von heute
SIEBEN.ZIP       6000 08.06.26  Sieben Tage alt
SECHS.ZIP        7000 09.06.26  Sechs Tage alt
ZUKUNFT.ZIP      9000 20.06.26  Erst in fuenf Tagen
)~") + ListEnd());
}

// Five areas on 15 June 2026 with the default 30 days. ALT has only old
// files, LEER none and TEXTE only an old one: none of them is framed in the
// new-files list. SPIELE is framed before its second file, the first new one,
// and once only although its third is new too; GRAFIK before its last file.
TEST(EndToEndNewFiles, EachAreaFramedBeforeItsFirstNewFile) {
  testing::TempDir dir;
  // The config sets no NeuTage, so the limit for new files is 46155, the same as for "+".
  // MUEHLE.ZIP of 1 June has 45990 + 180 + 1 = 46171 and is new, SCHACH.ZIP of 1 February has
  // 46051 and is not. FARBE.ZIP and BRIEF.TXT share day and month with today but lie one and two
  // years back, so a comparison that left out the year would wrongly list them. In GRAFIK two old
  // files come before the new one, so the frame has to wait for the third entry.
  const Outcome outcome = RunBoard(dir.path, R"~(
    area ALT
      desc Nur alte Dateien
      download files/alt/
      file ALT1.ZIP
        size 1500
        date 2026-01-10
        desc Erste alte Datei
      file ALT2.ZIP
        size 2500
        date 2025-11-11
        desc Zweite alte Datei
    area SPIELE
      desc Neue Spiele
      download files/spiele/
      file SCHACH.ZIP
        size 3000
        date 2026-02-01
        desc Schach gegen den Rechner
      file DAME.ZIP
        size 4000
        date 2026-06-14
        desc Dame fuer zwei
      file MUEHLE.ZIP
        size 5000
        date 2026-06-01
        desc Muehle mit Anleitung
    area LEER
      desc Noch leer
      download files/leer/
    area GRAFIK
      desc Bilder und Zeichnungen
      download files/grafik/
      file PINSEL.ZIP
        size 6000
        date 2026-03-03
        desc Malprogramm
      file FARBE.ZIP
        size 7000
        date 2025-06-15
        desc Farbpaletten
      file RAHMEN.ZIP
        size 8000
        date 2026-06-15
        desc Rahmen fuer Bilder
    area TEXTE
      desc Texte und Briefe
      download files/texte/
      file BRIEF.TXT
        size 900
        date 2024-06-15
        desc Ein alter Brief
  )~",
                                   "AreaDat      AREA.DAT\n"
                                   "Flistname    LISTE.TXT\n"
                                   "NeuFlistname NEU.TXT\n");

  // Areas without files, or without new ones, are ordinary cases and leave the status at 0.
  EXPECT_EQ(outcome.run.status, 0);
  // The areas are announced in the order of the board, whether or not they have anything for the
  // new-files list. LEER gets its line too, although it has no files.
  EXPECT_EQ(outcome.run.output, ConsoleBanner() +
                                    "Bearbeite ... Nur alte Dateien\n"
                                    "Bearbeite ... Neue Spiele\n"
                                    "Bearbeite ... Noch leer\n"
                                    "Bearbeite ... Bilder und Zeichnungen\n"
                                    "Bearbeite ... Texte und Briefe\n" +
                                    ConsoleEnd());

  // Unlike the new-files list, this one frames every area, LEER included, which shows a total of 0
  // bytes in 0 files. With the default limit the rows marked "*" or "+" are the same three that
  // the new-files list holds. In the summary each area is divided by 1024 and rounded down before
  // adding: 4000, 12000, 0, 21000 and 900 bytes give 3, 11, 0, 20 and 0, together 34. Dividing the
  // whole 37900 bytes would give 37, so the order of these steps matters.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : ALT -> Nur alte Dateien                                         │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

ALT1.ZIP         1500 10.01.26  Erste alte Datei
ALT2.ZIP         2500 11.11.25  Zweite alte Datei


( *** Gesamt : 4000 Bytes in 2 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : SPIELE -> Neue Spiele                                           │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

SCHACH.ZIP       3000 01.02.26  Schach gegen den Rechner
DAME.ZIP         4000 14.06.26* Dame fuer zwei
MUEHLE.ZIP       5000 01.06.26+ Muehle mit Anleitung


( *** Gesamt : 12000 Bytes in 3 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : LEER -> Noch leer                                               │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠



( *** Gesamt : 0 Bytes in 0 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : GRAFIK -> Bilder und Zeichnungen                                │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

PINSEL.ZIP       6000 03.03.26  Malprogramm
FARBE.ZIP        7000 15.06.25  Farbpaletten
RAHMEN.ZIP       8000 15.06.26* Rahmen fuer Bilder


( *** Gesamt : 21000 Bytes in 3 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : TEXTE -> Texte und Briefe                                       │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

BRIEF.TXT         900 15.06.24  Ein alter Brief


( *** Gesamt : 900 Bytes in 1 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
ALT         Nur alte Dateien                                     2          3
SPIELE      Neue Spiele                                          3         11
LEER        Noch leer                                            0          0
GRAFIK      Bilder und Zeichnungen                               3         20
TEXTE       Texte und Briefe                                     1          0
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          9         34

)~") + ListEnd());

  // The frame of GRAFIK follows the last entry of SPIELE after two blank lines, with no "Gesamt"
  // line between them. The frame of LEER, which lies between the two on the board, leaves no gap.
  // SCHACH.ZIP, PINSEL.ZIP and FARBE.ZIP are left out even though their areas are framed, so the
  // age decides for each file and not for the area as a whole.
  EXPECT_EQ(outcome.newList, NewListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : SPIELE -> Neue Spiele                                           │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

DAME.ZIP         4000 14.06.26  Dame fuer zwei
MUEHLE.ZIP       5000 01.06.26  Muehle mit Anleitung


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : GRAFIK -> Bilder und Zeichnungen                                │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

RAHMEN.ZIP       8000 15.06.26  Rahmen fuer Bilder
)~") + ListEnd());
}

}  // namespace
}  // namespace velkor::end_to_end
