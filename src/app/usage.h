#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace velkor {

// The words that are options instead of a configuration path.
inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kShortHelpOption = "-h";
inline constexpr std::string_view kVersionOption = "--version";
inline constexpr std::string_view kShortVersionOption = "-V";
inline constexpr std::string_view kCheckOption = "--check";
inline constexpr std::string_view kQuietOption = "--quiet";
inline constexpr std::string_view kShortQuietOption = "-q";

void PrintUsage(std::ostream& console);
// A word that is no option, with the option it probably means (or empty).
void PrintUsageError(std::ostream& console, const std::string& option, const std::string& meant);
void PrintVersion(std::ostream& console);

}  // namespace velkor
