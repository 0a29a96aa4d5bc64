/*
 * Builds a board in stages: the description is read into a BoardPlan, files without a date get
 * today's, and the plan is written to disk. Each stage reports through a string that is empty on
 * success, and the next runs only then, so a faulty description never reaches WriteBoard.
 */
#include "board_builder/board_builder.h"

#include "board_builder/board_plan.h"
#include "board_builder/board_writer.h"
#include "board_builder/description_reader.h"

namespace velkor::board {

namespace {

// A file without a date line is dated today.
std::string DateUndatedFiles(BoardPlan& plan, CalendarDay today) {
  for (AreaPlan& area : plan.areas) {
    for (FilePlan& file : area.files) {
      if (file.stamp) continue;
      // Tested only for an undated file, so a board whose files all have stamps builds on any
      // valid day.
      if (!IsPackableDay(today)) {
        return "line " + std::to_string(file.line) +
               ": today lies outside 1980 to 2107; give the file a date";
      }
      file.stamp = static_cast<std::uint32_t>(PackDosDate(today.year, today.month, today.day))
                   << 16;
    }
  }
  return {};
}

}  // namespace

std::string BuildBoard(std::string_view description, const std::filesystem::path& root,
                       CalendarDay today) {
  if (!IsValidCalendarDay(today)) return "today is no day of the calendar";
  BoardPlan plan;
  std::string error = ReadDescription(description, today, plan);
  if (error.empty()) error = DateUndatedFiles(plan, today);
  if (error.empty()) error = WriteBoard(plan, root);
  return error;
}

}  // namespace velkor::board
