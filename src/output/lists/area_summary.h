#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/text_writer.h"

namespace velkor {

// The table of listed areas that ends the main list. It is gathered in
// memory while the areas are listed and written after the footer text.
struct AreaSummary {
  std::string text;
  std::uint64_t grandFileCount = 0;
  std::uint64_t grandKilobytes = 0;
};

// Banner and column header.
void StartSummary(AreaSummary& summary);

// "%-10s  %-49s %4llu %10llu\n"; the kilobytes are the byte total / 1024,
// remainder dropped, and the grand total adds these per-area figures.
void AddSummaryLine(AreaSummary& summary, std::string_view name, std::string_view description,
                    std::uint64_t recordCount, std::uint64_t areaByteTotal);

// The rule and the "Summe :" line.
void FinishSummary(AreaSummary& summary);

void MergeSummary(const AreaSummary& summary, TextWriter& mainList);

}  // namespace velkor
