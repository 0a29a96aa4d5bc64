#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/version.h"

namespace velkor {

// Each block appends its rows, as code page 437 bytes with "\n" line ends,
// to `out`; the caller writes them to a list.
void MainListBanner(std::string& out);
void NewListBanner(std::string& out, std::int32_t newDays);
void ClosingBanner(std::string& out);
void SummaryBanner(std::string& out);
void SummaryColumnHeader(std::string& out);
void SummaryRule(std::string& out);
void AreaFrame(std::string& out, std::string_view name, std::string_view description);
void AreaNameRow(std::string& out, std::string_view name, std::string_view description);
void FileColumnHeader(std::string& out);

}  // namespace velkor
