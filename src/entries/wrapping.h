#pragma once

#include <cstddef>
#include <string_view>

namespace velkor {

// Widest piece of description on one line.
inline constexpr std::size_t kPieceWidth = 47;
// Lines one entry may take: the entry line and ten continuation lines.
inline constexpr int kMaxEntryLines = 11;

struct Cut {
  std::string_view piece;
  std::string_view rest;
};

// The length of the next piece of a text of 47 characters or more: up to
// and including the last blank among its first 47 characters, or 46 when
// there is none.
std::size_t CutLength(const char* text);

// Cuts the next piece from a text of 47 characters or more: up to and
// including the last blank among its first 47 characters, or the first 46
// characters when there is none. The rest loses its leading whitespace.
Cut CutPiece(std::string_view remaining);

}  // namespace velkor
