// A whole run without SOURCE_DATE_EPOCH, as the nightly scripts start it:
// today is the local calendar date, which this test reads from the clock on
// its own and compares with the ages the lists show.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "board_builder/calendar.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {

namespace {

board::CalendarDay LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) ADD_FAILURE() << "no local time";
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// "dd.mm.yy", as the lists show a date.
std::string ListedDate(board::CalendarDay day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d", day.day, day.month, day.year % 100);
  return text;
}

// The document with each placeholder replaced by its text; every placeholder
// must be there.
std::string Filled(std::string document,
                   std::initializer_list<std::pair<std::string_view, std::string>> values) {
  for (const auto& [placeholder, value] : values) {
    const std::size_t at = document.find(placeholder);
    EXPECT_NE(at, std::string::npos) << placeholder;
    if (at != std::string::npos) document.replace(at, placeholder.size(), value);
  }
  return document;
}

// Files of today, yesterday and 40 days ago by the local calendar: "*" for
// the first two, no marker and not new for the third. Across a month's or a
// year's end yesterday still counts less than 7 days, and 40 days more than
// 30. When the date turns during the run the run is repeated.
TEST(EndToEndLocalClock, TodayIsTheLocalDate) {
  const std::string_view boardText = R"~(
    area UPLOAD
      desc Neue Uploads
      download files/upload/
      file VIERZIG.ZIP
        size 4000
        date today-40
        desc Vor vierzig Tagen
      file GESTERN.ZIP
        size 2000
        date today-1
        desc Von gestern
      file HEUTE.ZIP
        size 1000
        date today
        desc Von heute
  )~";
  const std::string_view config =
      "AreaDat      AREA.DAT\n"
      "Flistname    LISTE.TXT\n"
      "NeuFlistname NEU.TXT\n";

  // HH.HH.HH is today, GG.GG.GG yesterday, VV.VV.VV forty days ago.
  const std::string frame = Listing(R"~(


╒════════════════════════════════════════════════════════════════════════════╕
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
│ FileArea : UPLOAD -> Neue Uploads                                          │
│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │
╘════════════════════════════════════════════════════════════════════════════╛

Filename     Bytes    Datum     Beschreibung
──────────── ──────── ────────  ──────────────────────────────────────────────␠

)~");
  const std::string mainEntries = Listing(R"~(
VIERZIG.ZIP      4000 VV.VV.VV  Vor vierzig Tagen
GESTERN.ZIP      2000 GG.GG.GG* Von gestern
HEUTE.ZIP        1000 HH.HH.HH* Von heute


( *** Gesamt : 7000 Bytes in 3 Dateien *** )


)~");
  const std::string summary = Listing(R"~(
UPLOAD      Neue Uploads                                         3          6
──────────────────────────────────────────────────────────────────────────────
Summe :                                                          3          6

)~");
  const std::string newEntries = Listing(R"~(
GESTERN.ZIP      2000 GG.GG.GG  Von gestern
HEUTE.ZIP        1000 HH.HH.HH  Von heute
)~");

  for (int attempt = 0; attempt < 3; ++attempt) {
    const board::CalendarDay today = LocalToday();
    testing::TempDir dir;
    const Outcome outcome = RunBoard(dir.path, boardText, config, today, "");
    if (LocalToday() != today) continue;

    const std::string todayText = ListedDate(today);
    const std::string yesterday = ListedDate(board::AddDays(today, -1));
    const std::string fortyDaysAgo = ListedDate(board::AddDays(today, -40));
    SCOPED_TRACE("today " + todayText);

    EXPECT_EQ(outcome.run.status, 0);
    EXPECT_EQ(outcome.run.output, ConsoleBanner() + "Bearbeite ... Neue Uploads\n" + ConsoleEnd());
    EXPECT_EQ(outcome.mainList,
              MainListBanner() + frame +
                  Filled(mainEntries,
                         {{"VV.VV.VV", fortyDaysAgo}, {"GG.GG.GG", yesterday}, {"HH.HH.HH", todayText}}) +
                  SummaryHead() + summary + ListEnd());
    EXPECT_EQ(outcome.newList,
              NewListBanner() + frame +
                  Filled(newEntries, {{"GG.GG.GG", yesterday}, {"HH.HH.HH", todayText}}) +
                  ListEnd());
    return;
  }
  FAIL() << "the local date turned during every run";
}

}  // namespace
}  // namespace velkor::end_to_end
