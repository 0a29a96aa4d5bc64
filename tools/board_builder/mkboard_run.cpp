/*
 * Turns command-line arguments into one board build and an exit status. A help request is answered
 * first; otherwise the argument count, the build day and the description file are checked in that
 * order. The first problem puts a message on `err` and returns 1, so BuildBoard runs only once its
 * three inputs are ready.
 */
#include "board_builder/mkboard_run.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "board_builder/board_builder.h"
#include "board_builder/mkboard_usage.h"

namespace velkor::board {

namespace {

constexpr const char* kProgram = "velkor-mkboard";

bool IsDecimalDigits(std::string_view text) {
  // Empty text is refused here, so an empty SOURCE_DATE_EPOCH falls back to the local clock.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool ReadWholeFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::optional<CalendarDay> BuildDay(const char* sourceDateEpoch) {
  if (sourceDateEpoch != nullptr && IsDecimalDigits(sourceDateEpoch)) {
    return UtcDayOfEpochSeconds(sourceDateEpoch);
  }
  const std::time_t now = std::time(nullptr);
  // std::time reports failure as -1, which localtime would otherwise convert like a real time.
  const std::tm* local = now == static_cast<std::time_t>(-1) ? nullptr : std::localtime(&now);
  if (local == nullptr) return std::nullopt;
  // tm_year counts from 1900 and tm_mon from 0, so 124, 2, 5 becomes 2024-03-05.
  return CalendarDay{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

int RunMakeBoard(int argc, const char* const* argv, const char* sourceDateEpoch,
                 std::ostream& out, std::ostream& err) {
  if (argc > 1 && (argv[1] == kMakeBoardHelpOption || argv[1] == kMakeBoardShortHelpOption)) {
    PrintMakeBoardUsage(out);
    // Flushing before the test lets a failed write of buffered text reach the exit status.
    out.flush();
    return out ? 0 : 1;
  }
  if (argc < 2 || argc > 3) {
    err << "usage: " << kProgram << " DESCRIPTION-FILE [ROOT]\n";
    return 1;
  }
  const char* descriptionPath = argv[1];
  const char* root = argc == 3 ? argv[2] : ".";
  const std::optional<CalendarDay> today = BuildDay(sourceDateEpoch);
  if (!today) {
    err << kProgram << ": cannot tell today's date (SOURCE_DATE_EPOCH out of range?)\n";
    return 1;
  }
  std::string description;
  if (!ReadWholeFile(descriptionPath, description)) {
    err << kProgram << ": cannot read " << descriptionPath << "\n";
    return 1;
  }
  const std::string error = BuildBoard(description, root, *today);
  if (!error.empty()) {
    err << kProgram << ": " << descriptionPath << ": " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace velkor::board
