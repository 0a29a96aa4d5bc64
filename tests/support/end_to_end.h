#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "board_builder/board_builder.h"
#include "support/test_support.h"

namespace velkor::end_to_end {

// A board of two areas, UP (an old file) and ZWEI (a file of today), as the
// runs that try the lists' files and streams use it.
extern const char* const kTwoAreaBoard;

struct Outcome {
  testing::ProcessResult run;
  std::string mainList;                // LISTE.TXT
  std::optional<std::string> newList;  // NEU.TXT, when the run wrote one
};

extern const char* const kSummaryFileName;

// The day every run takes as today, and the same day as SOURCE_DATE_EPOCH.
board::CalendarDay Today();
std::string TodayEpoch();

// Expected text as written in these tests: a raw literal that starts on the
// line after its opening, "␠" for a blank that ends a line, "→" for the
// byte 0x1A, UTF-8 for the other code page 437 glyphs, "\n" for CR LF.
std::string Listing(std::string_view text);

std::string MainListBanner();
std::string NewListBanner();  // with the default age limit of 30 days
std::string ListEnd();        // three line ends and the closing banner
std::string SummaryHead();    // the summary's banner and column header
// The console's three opening lines for a run of `configPath`.
std::string ConsoleBanner(const std::string& configPath = "VELKOR.CFG");
std::string ConsoleEnd();

// Builds the board below `folder`, writes `config` as VELKOR.CFG there and
// runs "velkor VELKOR.CFG" in it, checking that no summary file is used.
Outcome RunBoard(const std::filesystem::path& folder, std::string_view boardText,
                 std::string_view config, board::CalendarDay today, const std::string& epoch);
Outcome RunBoard(const std::filesystem::path& folder, std::string_view boardText,
                 std::string_view config);

}  // namespace velkor::end_to_end
