#include "entries/wrapping.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "text/text_helpers.h"

namespace velkor {

namespace {

// Marks the blanks among eight bytes with their top bits, exactly: no carry
// crosses from one byte into the next.
std::uint64_t BlankBytes(std::uint64_t word) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020u;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  const std::uint64_t x = word ^ kBlanks;  // a blank becomes zero
  return ~(((x & kLow7) + kLow7) | x) & ~kLow7;
}

}  // namespace

std::size_t CutLength(const char* text) {
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes a step from the window's end; the last step overlaps the
    // one before, which had no blank.
    for (std::size_t at : {39, 31, 23, 15, 7, 0}) {
      std::uint64_t word;
      std::memcpy(&word, text + at, sizeof word);
      if (const std::uint64_t blanks = BlankBytes(word)) {
        return at + static_cast<std::size_t>(63 - std::countl_zero(blanks)) / 8 + 1;
      }
    }
  } else {
    for (std::size_t cut = kPieceWidth; cut > 0; --cut) {
      if (text[cut - 1] == ' ') return cut;
    }
  }
  return kPieceWidth - 1;
}

Cut CutPiece(std::string_view remaining) {
  const std::size_t length = CutLength(remaining.data());
  return Cut{remaining.substr(0, length), TrimLeadingSpace(remaining.substr(length))};
}

}  // namespace velkor
