#pragma once

#include <ostream>
#include <string_view>

namespace velkor {

// The words a first argument may be instead of a configuration path.
inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kShortHelpOption = "-h";
inline constexpr std::string_view kVersionOption = "--version";
inline constexpr std::string_view kShortVersionOption = "-V";
inline constexpr std::string_view kCheckOption = "--check";

void PrintUsage(std::ostream& console);
void PrintVersion(std::ostream& console);

}  // namespace velkor
