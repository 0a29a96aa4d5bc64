#pragma once

#include <ostream>
#include <string_view>

namespace velkor::board {

// The first arguments that ask for the usage instead of a description file.
inline constexpr std::string_view kMakeBoardHelpOption = "--help";
inline constexpr std::string_view kMakeBoardShortHelpOption = "-h";

void PrintMakeBoardUsage(std::ostream& out);

}  // namespace velkor::board
