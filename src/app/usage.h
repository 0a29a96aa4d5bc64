#pragma once

#include <ostream>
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
void PrintVersion(std::ostream& console);

}  // namespace velkor
