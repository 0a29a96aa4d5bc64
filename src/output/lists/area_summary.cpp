/*
 * Gathers the closing table in memory: StartSummary comes first, then AddSummaryLine for the
 * areas, then FinishSummary, and MergeSummary writes the result.
 */
#include "output/lists/area_summary.h"

#include "output/lists/text_blocks.h"
#include "text/format.h"

namespace velkor {

void StartSummary(AreaSummary& summary) {
  SummaryBanner(summary.text);
  SummaryColumnHeader(summary.text);
}

void AddSummaryLine(AreaSummary& summary, std::string_view name, std::string_view description,
                    std::uint64_t recordCount, std::uint64_t areaByteTotal) {
  // Two areas of 1536 bytes show 1 each and add up to 2, not 3, so the total matches the column
  // above it.
  const std::uint64_t kilobytes = areaByteTotal / 1024;
  std::string& out = summary.text;
  AppendLeftAligned(out, name, 10);
  out.append("  ");
  AppendLeftAligned(out, description, 49);
  out.push_back(' ');
  AppendDecimalRight(out, recordCount, 4);
  out.push_back(' ');
  AppendDecimalRight(out, kilobytes, 10);
  out.push_back('\n');
  summary.grandFileCount += recordCount;
  summary.grandKilobytes += kilobytes;
}

void FinishSummary(AreaSummary& summary) {
  std::string& out = summary.text;
  SummaryRule(out);
  out.append("Summe :");
  // Label and blanks fill 60 columns and the count 6, ending at column 66 like the rows' counts
  // (10 + 2 + 49 + 1 + 4).
  out.append(53, ' ');
  AppendDecimalRight(out, summary.grandFileCount, 6);
  out.push_back(' ');
  AppendDecimalRight(out, summary.grandKilobytes, 10);
  out.append("\n\n");
}

void MergeSummary(const AreaSummary& summary, TextWriter& mainList) {
  Write(mainList, summary.text);
}

}  // namespace velkor
