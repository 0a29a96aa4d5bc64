// Whole runs at the edges the entry lines and the area headings turn on:
// the fill of the name row up to the frame's edge, and the cut of a
// description at 47 characters, each once plain and once with a line end in
// the text (which the lists write as CR LF, and which takes another way
// through the program), in both lists.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {
namespace {

// Shared by both tests, so they differ only in their boards. NeuFlistname names the second list;
// the tests rely on it when they require outcome.newList to hold a value.
constexpr char kConfig[] =
    "AreaDat      AREA.DAT\n"
    "Flistname    LISTE.TXT\n"
    "NeuFlistname NEU.TXT\n";

// Copies text with each occurrence of mark exchanged for by, from left to right; text put in is
// not searched again. The mark must not be empty: it would be found at 0 each time, nothing would
// be removed and the loop would not end. The views are only read during the call and the result is
// a string of its own, so a temporary may be passed as text.
std::string Replaced(std::string_view text, std::string_view mark, std::string_view by) {
  std::string out;
  for (;;) {
    // Positions and sizes are bytes, not characters. That suits a mark such as "⇥", which takes
    // three bytes in UTF-8, as it is found and removed whole.
    const std::size_t at = text.find(mark);
    // Stands before the test for the end on purpose: when nothing is found, at is npos and substr
    // gives all that remains, so the tail after the last mark is copied before the return.
    out.append(text.substr(0, at));
    if (at == std::string_view::npos) return out;
    out.append(by);
    // Shortens only the local view; the caller's text is untouched. Going on behind the mark is
    // what brings the loop to its end.
    text.remove_prefix(at + mark.size());
  }
}

// Name and description of 54 to 57 characters together around the 56 that
// still reach the frame's right edge, and the shortest heading a listed area
// can have: no name and a description of one character. Each area has one
// file of today, so that both lists frame it.
TEST(EndToEndBoundaries, AreaNameRowAroundTheFrameEdge) {
  testing::TempDir dir;
  // The descriptions have 48 to 51 characters and each name but the first has 6, which makes 54 to
  // 57 together; the dots at the end supply the missing characters. Whoever changes a name or a
  // text has to keep these sums. The files have neither size nor date, and the lists show them
  // with 0 bytes and the date of the run. Each area has a download folder of its own, so the same
  // file name can serve in all of them.
  const Outcome outcome = RunBoard(dir.path, R"~(
    area
      desc X
      download files/x/
      file A.ZIP
    area KOPF54
      desc Name und Beschreibung haben zusammen 54 Zeichen.
      download files/k54/
      file A.ZIP
    area KOPF55
      desc Name und Beschreibung haben zusammen 55 Zeichen..
      download files/k55/
      file A.ZIP
    area KOPF56
      desc Name und Beschreibung haben zusammen 56 Zeichen...
      download files/k56/
      file A.ZIP
    area KOPF57
      desc Name und Beschreibung haben zusammen 57 Zeichen....
      download files/k57/
      file A.ZIP
  )~", kConfig);

  EXPECT_EQ(outcome.run.status, 0);
  // The console names an area by its description alone, in full length and in the order of the
  // board, so the area without a name gets its line too.
  EXPECT_EQ(outcome.run.output,
            ConsoleBanner() +
                "Bearbeite ... X\n"
                "Bearbeite ... Name und Beschreibung haben zusammen 54 Zeichen.\n"
                "Bearbeite ... Name und Beschreibung haben zusammen 55 Zeichen..\n"
                "Bearbeite ... Name und Beschreibung haben zusammen 56 Zeichen...\n"
                "Bearbeite ... Name und Beschreibung haben zusammen 57 Zeichen....\n" +
                ConsoleEnd());

  // The name row has 76 columns between its edges, 16 of them taken by the leading blank,
  // "FileArea : " and " -> ". The fill is 60 less name and description: 59 blanks for X, then 6, 5
  // and 4. It does not go below 4, so 57 characters push the right edge out by one column. The
  // summary has an edge of its own: descriptions of 48 and 49 characters leave the count in its
  // column, those of 50 and 51 move it right by one and two.
  EXPECT_EQ(outcome.mainList, MainListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea :  -> X                                                           │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP               0 15.06.26*␠


( *** Gesamt : 0 Bytes in 1 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KOPF54 -> Name und Beschreibung haben zusammen 54 Zeichen.      │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP               0 15.06.26*␠


( *** Gesamt : 0 Bytes in 1 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KOPF55 -> Name und Beschreibung haben zusammen 55 Zeichen..     │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP               0 15.06.26*␠


( *** Gesamt : 0 Bytes in 1 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KOPF56 -> Name und Beschreibung haben zusammen 56 Zeichen...    │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP               0 15.06.26*␠


( *** Gesamt : 0 Bytes in 1 Dateien *** )


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KOPF57 -> Name und Beschreibung haben zusammen 57 Zeichen....    │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP               0 15.06.26*␠


( *** Gesamt : 0 Bytes in 1 Dateien *** )


)~") + SummaryHead() + Listing(R"~(
            X                                                    1          0
KOPF54      Name und Beschreibung haben zusammen 54 Zeichen.     1          0
KOPF55      Name und Beschreibung haben zusammen 55 Zeichen..    1          0
KOPF56      Name und Beschreibung haben zusammen 56 Zeichen...    1          0
KOPF57      Name und Beschreibung haben zusammen 57 Zeichen....    1          0
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          5          0

)~") + ListEnd());

  // An assertion that ends the test, because reading the value of an empty optional in the next
  // statement would be undefined.
  ASSERT_TRUE(outcome.newList.has_value());
  // The same five frames as in the main list, the one for 57 characters again a column too wide.
  // This list has no total below an area and no summary, and the column after the date holds a
  // blank in place of the "*".
  EXPECT_EQ(*outcome.newList, NewListBanner() + Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea :  -> X                                                           │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP               0 15.06.26 ␠


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KOPF54 -> Name und Beschreibung haben zusammen 54 Zeichen.      │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP               0 15.06.26 ␠


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KOPF55 -> Name und Beschreibung haben zusammen 55 Zeichen..     │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP               0 15.06.26 ␠


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KOPF56 -> Name und Beschreibung haben zusammen 56 Zeichen...    │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP               0 15.06.26 ␠


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : KOPF57 -> Name und Beschreibung haben zusammen 57 Zeichen....    │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

A.ZIP               0 15.06.26 ␠
)~") + ListEnd());
}

// The frame and column header of the area of the wrapping cases.
const char kWrapHeading[] = R"~(
╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : WRAP -> Umbrueche an der Schnittstelle                          │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

)~";

// The entries as both lists show them: "@" for the marker, which the
// new-files list shows as a blank, "⇥" for a tab. The files named L...
// have a line end in place of one character (at the line break), or among
// the whitespace after a cut (LWS); the last file has one in its name.
const char kWrapEntries[] = R"~(
P45.TXT             0 15.06.26@ abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI
L45.TXT             0 15.06.26@ abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGHI
P46.TXT             0 15.06.26@ abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ
L46.TXT             0 15.06.26@ abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGHIJ
P47.TXT             0 15.06.26@ abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ
                                K
L47.TXT             0 15.06.26@ abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGHIJ
                                K
P48.TXT             0 15.06.26@ abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ
                                KL
L48.TXT             0 15.06.26@ abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGHIJ
                                KL
PBL.TXT             0 15.06.26@ abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ␠
                                Rest
LBL.TXT             0 15.06.26@ abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGHIJ␠
                                Rest
PNB.TXT             0 15.06.26@ abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ
                                K Rest
LNB.TXT             0 15.06.26@ abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGHIJ
                                K Rest
PWS.TXT             0 15.06.26@ abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH ␠
                                Rest
LWS.TXT             0 15.06.26@ abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH ␠
                                Rest
PE7.TXT             0 15.06.26@ abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ␠
                               ␠
LE7.TXT             0 15.06.26@ abcdefghijklmnopqrst
vwxyz0123456789ABCDEFGHIJ␠
                               ␠
PTB.TXT             0 15.06.26@ abcdefghijklmnopqrst⇥uvwxyz0123456789ABCDEFGHI
                                JKLMN
LTB.TXT             0 15.06.26@ abcde
ghijklmnopqrst⇥uvwxyz0123456789ABCDEFGHI
                                JKLMN
P11.TXT             0 15.06.26@ aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
                                bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
                                cccccccccccccccccccccccccccccccccccccccccccccc
                                dddddddddddddddddddddddddddddddddddddddddddddd
                                eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee
                                ffffffffffffffffffffffffffffffffffffffffffffff
                                gggggggggggggggggggggggggggggggggggggggggggggg
                                hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh
                                iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
                                jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj
                                kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
L11.TXT             0 15.06.26@ aaaaaaaaa
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
                                bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
                                cccccccccccccccccccccccccccccccccccccccccccccc
                                dddddddddddddddddddddddddddddddddddddddddddddd
                                eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee
                                ffffffffffffffffffffffffffffffffffffffffffffff
                                gggggggggggggggggggggggggggggggggggggggggggggg
                                hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh
                                iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
                                jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj
                                kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Q11.TXT             0 15.06.26@ aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
                                bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
                                cccccccccccccccccccccccccccccccccccccccccccccc
                                dddddddddddddddddddddddddddddddddddddddddddddd
                                eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee
                                ffffffffffffffffffffffffffffffffffffffffffffff
                                gggggggggggggggggggggggggggggggggggggggggggggg
                                hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh
                                iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
                                jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj
                                kkkk
N
L.ZIP             0 15.06.26@ abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ
                                KL
)~";

// Alphabet, digits and A to J make 46 characters, the most a line takes when it is cut without a
// blank. P46 therefore stays on one line, while P47 carries "K" and P48 "KL" to the next.
// Continuation lines are indented by 32 columns, where the description starts, and 32 + 46 gives
// the 78 columns of the frame. In L45 to L48 the line end replaces the "u", so each has the length
// of its P partner and has to be cut at the same character; the text after the line end starts at
// the left margin.
TEST(EndToEndBoundaries, WrappingAtTheCutWithAndWithoutLineEnds) {
  testing::TempDir dir;
  // In a raw literal \x0A, \x09 and \x20 stay as written; the board builder makes the bytes of
  // them. In PWS the blanks are characters 45 and 46, so the line ends after the second and the
  // tabs and blank up to "Rest" are dropped. PTB's tab counts as one character: 20 letters, the
  // tab and 25 more make the 46 of its first line. P11 has 11 * 46 = 506 characters before LEFT,
  // Q11 only 10 * 46 + 4 = 464. L11's first piece is 9 + 1 + 36 = 46, so its line end does not use
  // up one of the eleven lines.
  const Outcome outcome = RunBoard(dir.path, R"~(
  area WRAP
    desc Umbrueche an der Schnittstelle
    download files/wrap/
    file P45.TXT
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI
    file L45.TXT
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGHI
    file P46.TXT
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ
    file L46.TXT
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGHIJ
    file P47.TXT
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJK
    file L47.TXT
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGHIJK
    file P48.TXT
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKL
    file L48.TXT
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGHIJKL
    # a blank as the 47th character
    file PBL.TXT
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ Rest
    file LBL.TXT
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGHIJ Rest
    # no blank among the first 47, one right after them
    file PNB.TXT
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJK Rest
    file LNB.TXT
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGHIJK Rest
    # blanks, tabs and a line end after the cut are all dropped
    file PWS.TXT
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH\x20\x20\x09\x09\x20\x09Rest
    file LWS.TXT
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH\x20\x20\x09\x0A\x20\x09Rest
    # 47 characters whose last is a blank: an empty continuation line
    file PE7.TXT
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ\x20
    file LE7.TXT
      desc abcdefghijklmnopqrst\x0Avwxyz0123456789ABCDEFGHIJ\x20
    # a tab is no break point and stays in its piece
    file PTB.TXT
      desc abcdefghijklmnopqrst\x09uvwxyz0123456789ABCDEFGHIJKLMN
    file LTB.TXT
      desc abcde\x0Aghijklmnopqrst\x09uvwxyz0123456789ABCDEFGHIJKLMN
    # eleven lines and text left over, which no list shows
    file P11.TXT
      desc* 46 a
      desc* 46 b
      desc* 46 c
      desc* 46 d
      desc* 46 e
      desc* 46 f
      desc* 46 g
      desc* 46 h
      desc* 46 i
      desc* 46 j
      desc* 46 k
      desc+ LEFT
    file L11.TXT
      desc* 9 a
      desc+ \x0A
      desc* 36 a
      desc* 46 b
      desc* 46 c
      desc* 46 d
      desc* 46 e
      desc* 46 f
      desc* 46 g
      desc* 46 h
      desc* 46 i
      desc* 46 j
      desc* 46 k
      desc+ LEFT
    # eleven lines and nothing left
    file Q11.TXT
      desc* 46 a
      desc* 46 b
      desc* 46 c
      desc* 46 d
      desc* 46 e
      desc* 46 f
      desc* 46 g
      desc* 46 h
      desc* 46 i
      desc* 46 j
      desc+ kkkk
    # a line end in the name
    file N\x0AL.ZIP
      desc abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKL
  )~", kConfig);

  EXPECT_EQ(outcome.run.status, 0);
  // One line for the area however many files it holds: line ends in a name or a description leave
  // no trace on the console.
  EXPECT_EQ(outcome.run.output,
            ConsoleBanner() + "Bearbeite ... Umbrueche an der Schnittstelle\n" + ConsoleEnd());

  // The raw literals open with a line end so that their text can start at the margin in the
  // source; substr(1) takes it off again, here and for the entries.
  const std::string heading = std::string(kWrapHeading).substr(1);
  // Tabs are the same in both lists, so they are put in once here. The "@" stays for now because
  // each list needs another character for it. It occurs once in each entry and in no name or
  // description, so replacing it changes nothing but the marker.
  const std::string entries = Replaced(std::string(kWrapEntries).substr(1), "⇥", "\t");
  // The 22 files are ten pairs of P and L, Q11 and the one with a line end in its name; a file
  // added to the board changes the total, the summary row and the sum. That name counts as 7
  // characters with its line end, so "L.ZIP" is followed by the same 13 blanks as "P45.TXT". The
  // three line ends in front of the heading match the start of the literals in the first test.
  EXPECT_EQ(outcome.mainList,
            MainListBanner() + Listing("\n\n\n" + heading + Replaced(entries, "@", "*") +
                                       "\n\n( *** Gesamt : 0 Bytes in 22 Dateien *** )\n\n\n") +
                SummaryHead() + Listing(R"~(
WRAP        Umbrueche an der Schnittstelle                      22          0
──────────────────────────────────────────────────────────────────────────────
Summe :                                                         22          0

)~") + ListEnd());

  ASSERT_TRUE(outcome.newList.has_value());
  // Built from the same heading and entries, so the two lists have to wrap alike down to the last
  // blank. Only the marker differs, and the end of the list follows the last entry directly.
  EXPECT_EQ(*outcome.newList,
            NewListBanner() + Listing("\n\n\n" + heading + Replaced(entries, "@", " ")) + ListEnd());
}

}  // namespace
}  // namespace velkor::end_to_end
