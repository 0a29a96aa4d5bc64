/*
 * Builds the summary table of a board's areas and compares it, whole, with the expected text in
 * code page 437. The figures go through SummaryOf, which starts a summary, adds one line per area
 * and finishes it with the rule and the sums, in that order. Expected texts are written in UTF-8
 * for readability and converted by Cp437Bytes before the comparison. The cases cover an empty
 * board, the rounding of kilobytes and values wider than their columns.
 */
#include "output/lists/area_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

const std::string kHead =
    "╔════════════════════════════════════════════════════════════════════════════╗\n"
    "║▓▓▓▓▓▓▓▓▓▓▓▓▓▒░         Gesamtuebersicht der Areas           ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓║\n"
    "╚════════════════════════════════════════════════════════════════════════════╝\n\n\n"
    "Areaname    Beschreibung                                     Files     KBytes\n"
    "──────────  ──────────────────────────────────────────────── ─────     ──────\n";
const std::string kRule =
    "──────────────────────────────────────────────────────────────────────────────\n";

struct AreaFigures {
  std::string name;
  std::string description;
  std::uint64_t count;
  std::uint64_t bytes;
};

// The sums are kept in the summary between the calls, so each run starts with a fresh one.
std::string SummaryOf(const std::vector<AreaFigures>& areas) {
  AreaSummary summary;
  StartSummary(summary);
  for (const AreaFigures& a : areas) AddSummaryLine(summary, a.name, a.description, a.count, a.bytes);
  FinishSummary(summary);
  return summary.text;
}

// Without areas the head, the rule and a line of zero sums still appear.
TEST(AreaSummary, NoAreas) {
  EXPECT_EQ(SummaryOf({}), testing::Cp437Bytes(
      kHead + kRule +
      "Summe :                                                          0          0\n\n"));
}

// Each area is cut to whole kilobytes before adding: 0 + 1 + 1 + 1 + 1 = 4. The 6683 bytes added
// first and divided once would give 6. 1536 and 1600 show that halves and more are not rounded up.
TEST(AreaSummary, KilobytesDropTheirRemainderPerArea) {
  EXPECT_EQ(SummaryOf({{"A1023", "Klein", 1, 1023},
                       {"A1024", "Genau", 2, 1024},
                       {"A1536", "Anderthalb", 3, 1536},
                       {"A1500", "x", 1, 1500},
                       {"A1600", "y", 1, 1600}}),
            testing::Cp437Bytes(
                kHead +
                "A1023       Klein                                                1          0\n"
                "A1024       Genau                                                2          1\n"
                "A1536       Anderthalb                                           3          1\n"
                "A1500       x                                                    1          1\n"
                "A1600       y                                                    1          1\n" +
                kRule +
                "Summe :                                                          8          4\n\n"));
}

// A name of twelve characters is not cut but moves the rest of its line two places right; the next
// line is back in its columns. The second area exceeds 32 bits of bytes: 5368709120 / 1024 =
// 5242880.
TEST(AreaSummary, WideValuesPushTheLine) {
  EXPECT_EQ(SummaryOf({{"TWELVECHARS!", "Beschreibung", 12345, 3221225472u},
                       {"BIG", "Ueber vier Gigabyte", 7, 5368709120u}}),
            testing::Cp437Bytes(
                kHead +
                "TWELVECHARS!  Beschreibung                                      12345    3145728\n"
                "BIG         Ueber vier Gigabyte                                  7    5242880\n" +
                kRule +
                "Summe :                                                      12352    8388608\n\n"));
}

}  // namespace
}  // namespace velkor
