#pragma once

#include <optional>
#include <ostream>

#include "board_builder/calendar.h"

namespace velkor::board {

// The day that "today" means for a build: the UTC day of SOURCE_DATE_EPOCH
// when it holds only decimal digits, else the local calendar date. Nothing
// when SOURCE_DATE_EPOCH is too large or the clock cannot be read.
std::optional<CalendarDay> BuildDay(const char* sourceDateEpoch);

// velkor-mkboard DESCRIPTION-FILE [ROOT]: builds the board and returns the
// exit status; problems go to `err`. velkor-mkboard --help (or -h) writes the
// usage to `out`.
int RunMakeBoard(int argc, const char* const* argv, const char* sourceDateEpoch,
                 std::ostream& out, std::ostream& err);

}  // namespace velkor::board
