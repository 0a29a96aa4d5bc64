#pragma once

#include <string>
#include <string_view>

#include "board_builder/board_plan.h"
#include "board_builder/calendar.h"

namespace velkor::board {

// Reads a board description into `plan`. Returns an empty string, or the
// first problem as "line N: what is wrong".
std::string ReadDescription(std::string_view description, CalendarDay today, BoardPlan& plan);

}  // namespace velkor::board
