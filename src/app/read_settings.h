#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/settings.h"

namespace velkor {

// Reads the configuration file; nothing when it cannot be opened.
std::optional<Settings> ReadSettings(const std::string& configPath);

// The keys of the configuration, in the order a line is tested against them.
const std::vector<std::string_view>& SettingsKeys();

// The key a line begins with (after a NUL ends it and its leading
// whitespace goes, as when it is applied), or nothing.
std::optional<std::string_view> MatchingKey(std::string_view line);

// Applies one line of the configuration to `settings`.
void ApplySettingsLine(std::string line, Settings& settings);

// The value of a line that begins with a key of k characters: the key and the
// one separator after it are skipped, leading whitespace and a final LF go.
std::string ExtractValue(std::string_view line, std::size_t k);

// "PATHPREFIX URLPREFIX"; nothing when either part is missing.
std::optional<Weblink> ParseWeblink(std::string_view value);

// strtol-like: whitespace, optional sign, digits; saturates at the 32-bit range.
std::int32_t ParseDecimal(std::string_view text);

}  // namespace velkor
