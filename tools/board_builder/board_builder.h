#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "board_builder/calendar.h"

namespace velkor::board {

// Builds a test board from its description (tools/README.md): the area file
// and each area's FILES.DAT and FILES.DMP, below `root` unless a path is
// absolute. `today` is the day that "today" dates count from, and the date of
// a file without one. Returns an empty string, or the first problem, which
// names its description line.
std::string BuildBoard(std::string_view description, const std::filesystem::path& root,
                       CalendarDay today);

}  // namespace velkor::board
