#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// What `velkor --check` has to report, one finding a line, in the order
// found: "FILE:LINE: text" where a line of the configuration is the cause.
struct Findings {
  std::string configPath;
  std::vector<std::string> lines;
};

// A finding caused by line `line` (counted from 1) of the configuration.
void AddLineFinding(Findings& findings, std::size_t line, std::string_view text);

// A finding about the configuration as a whole.
void AddConfigFinding(Findings& findings, std::string_view text);

// A finding about the board or another file.
void AddFinding(Findings& findings, std::string_view text);

}  // namespace velkor
