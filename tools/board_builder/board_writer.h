#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "board_builder/board_plan.h"

namespace velkor::board {

// Where each text of an area record lies, and how many bytes it may fill
// (its terminating NUL included).
struct TextSpan {
  std::size_t offset;
  std::size_t length;
};
inline constexpr TextSpan kAreaNameSpan{8, 390};
inline constexpr TextSpan kDownloadPathSpan{398, 240};
inline constexpr TextSpan kListPathSpan{638, 80};
inline constexpr TextSpan kAreaDescriptionSpan{718, 402};
inline constexpr TextSpan kFileNameSpan{0, 28};

// The 1120 bytes of an area record and the 64 bytes of a FILES.DAT record.
// A text that fills its span is cut there and gets no NUL; pokes come last.
std::string EncodeAreaRecord(const AreaPlan& area);
std::string EncodeFileRecord(const FilePlan& file);

// One FILES.DMP entry: the 16-bit length, then the text and its NUL.
std::string EncodeDescriptionEntry(const FilePlan& file);

// The text of a record field as a reader sees it: up to the first NUL in
// its span, or the whole span.
std::string_view TextInRecord(std::string_view record, TextSpan span);

// The FILES.DAT or FILES.DMP path of an area: from a listPath longer than one
// character, with its last three characters replaced by `ending`; otherwise
// downloadPath followed directly by `fileName`.
std::string DatabasePath(std::string_view downloadPath, std::string_view listPath,
                         std::string_view fileName, std::string_view ending);

// Writes every file of the board below `root`; relative paths are taken from
// there. Returns an empty string, or what went wrong.
std::string WriteBoard(const BoardPlan& plan, const std::filesystem::path& root);

// Creates the parent directories and writes `bytes` as the whole file.
std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace velkor::board
