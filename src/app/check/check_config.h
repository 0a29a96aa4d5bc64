#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/check/check_findings.h"
#include "bbsdata/settings.h"
#include "entries/day_number.h"
#include "text/edit_distance.h"

namespace velkor {

// A Weblink line as written, for the findings that need the board.
struct WeblinkLine {
  std::size_t line = 0;
  std::string value;
};

// An Areaexclude or Areainclude line that does not say what it seems to:
// a key that is misspelt, or a value with blanks at its end, a "=" at its
// start or a ";" comment. Its findings become Fehler when the run would then
// list an area that the line as meant would leave out.
struct SelectionSlip {
  std::size_t line = 0;
  bool include = false;
  std::optional<std::size_t> index;  // the prefix the line gave; none for a misspelt key
  std::string meantPrefix;
  std::vector<std::size_t> findings;
};

// The configuration as a run reads it, with the line each setting came from.
// A UTF-8 byte-order mark is not part of it: the run loses the line behind
// the mark, and the check says so and looks at the rest as meant.
struct CheckedConfig {
  Settings settings;
  std::map<std::string_view, std::size_t> lastLine;  // key: the line that counts
  std::vector<std::size_t> excludeLines;             // one per exclude prefix
  std::vector<std::size_t> includeLines;             // one per include prefix
  std::vector<WeblinkLine> weblinkLines;
  std::vector<SelectionSlip> selectionSlips;
};

// Reads the configuration exactly as a run does and reports every line that
// may not do what it seems to; nothing when the file cannot be opened.
std::optional<CheckedConfig> CheckConfiguration(const std::string& configPath,
                                                Findings& findings);

// Reports a NeuTage under which no file is new: 0 or less, or more than
// today's day number, where the count wraps.
void CheckNewDays(const CheckedConfig& config, const AgeThresholds& thresholds,
                  Findings& findings);

// The line of the configuration that gave `key` its value, or 0.
std::size_t LineOf(const CheckedConfig& config, std::string_view key);

}  // namespace velkor
