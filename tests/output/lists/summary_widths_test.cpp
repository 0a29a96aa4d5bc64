// The summary's numbers at the edges of their columns: a file count of four
// digits fills its column and one of five pushes the line; kilobytes of nine
// and ten digits fill theirs, eleven push; the grand totals likewise at six
// and ten digits. A name of eleven characters pushes its line too.
#include "output/lists/area_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

struct AreaFigures {
  std::string name;
  std::string description;
  std::uint64_t count;
  std::uint64_t bytes;
};

// The area lines, the rule and the grand total: what follows the head.
std::string SummaryLines(const std::vector<AreaFigures>& areas) {
  AreaSummary summary;
  StartSummary(summary);
  const std::size_t head = summary.text.size();
  for (const AreaFigures& a : areas) AddSummaryLine(summary, a.name, a.description, a.count, a.bytes);
  FinishSummary(summary);
  return summary.text.substr(head);
}

const std::string kRule =
    "──────────────────────────────────────────────────────────────────────────────\n";

TEST(SummaryWidths, CountsAndKilobytesAtTheirColumns) {
  EXPECT_EQ(SummaryLines({{"GRENZE", "Neun Stellen Kilobytes", 9999, 1023999998976u + 1023},
                          {"GRENZE2", "Zehn Stellen Kilobytes", 990000, 9216000000000u}}),
            testing::Cp437Bytes(
                "GRENZE      Neun Stellen Kilobytes                            9999  999999999\n"
                "GRENZE2     Zehn Stellen Kilobytes                            990000 9000000000\n" +
                kRule +
                "Summe :                                                     999999 9999999999\n\n"));

  EXPECT_EQ(SummaryLines({{"ZEHNZEICHN", "Fuenf Stellen Dateien", 10000, 10239999998976u},
                          {"ELFZEICHEN1", "Elf Stellen Kilobytes", 990000, 1024}}),
            testing::Cp437Bytes(
                "ZEHNZEICHN  Fuenf Stellen Dateien                             10000 9999999999\n"
                "ELFZEICHEN1  Elf Stellen Kilobytes                             990000          1\n" +
                kRule +
                "Summe :                                                     1000000 10000000000\n\n"));

  EXPECT_EQ(SummaryLines({{"GROSS", "Elf Stellen Kilobytes", 0, 10240000000000u}}),
            testing::Cp437Bytes(
                "GROSS       Elf Stellen Kilobytes                                0 10000000000\n" +
                kRule +
                "Summe :                                                          0 10000000000\n\n"));
}

}  // namespace
}  // namespace velkor
