#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// How much a finding of `velkor --check` weighs. A Fehler is a finding that
// makes the run end with status 1, refuse or overwrite something, publish
// what the configuration meant to hide, or link wrongly; anything else is a
// Hinweis.
enum class Level {
  kNote,      // Hinweis
  kError,     // Fehler: the run would go through, but not as meant
  kRunFails,  // Fehler: the run would end with status 1
};

// One finding: "FILE:LINE: Fehler: text" where a line of the configuration
// is the cause, "FILE: Fehler: text" for the configuration as a whole.
struct Finding {
  Level level = Level::kNote;
  std::size_t line = 0;  // counted from 1; 0 for the configuration as a whole
  std::string text;
};

struct Findings {
  std::string configPath;
  std::vector<Finding> list;  // in the order found
};

// Adds a finding and gives its place in the list.
std::size_t AddFinding(Findings& findings, Level level, std::size_t line, std::string_view text);

// Makes the finding at `index` weigh at least `level`.
void RaiseFinding(Findings& findings, std::size_t index, Level level);

// The finding as its line of the report, without the line end.
std::string FormatFinding(const std::string& configPath, const Finding& finding);

}  // namespace velkor
