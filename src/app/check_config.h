#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/check_findings.h"
#include "bbsdata/settings.h"

namespace velkor {

// The configuration as a run reads it, with the line each setting came from.
struct CheckedConfig {
  Settings settings;
  std::map<std::string_view, std::size_t> lastLine;  // key: the line that counts
  std::vector<std::size_t> excludeLines;             // one per exclude prefix
  std::vector<std::size_t> includeLines;             // one per include prefix
};

// Reads the configuration exactly as a run does and reports every line that
// may not do what it seems to; nothing when the file cannot be opened.
std::optional<CheckedConfig> CheckConfiguration(const std::string& configPath,
                                                Findings& findings);

// The number of single-character edits, letters compared without regard to
// case, that turn one word into the other.
std::size_t EditDistanceNoCase(std::string_view a, std::string_view b);

}  // namespace velkor
