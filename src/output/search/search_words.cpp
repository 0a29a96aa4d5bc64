/*
 * Prepares the folding of names and words: a table of what every byte adds to a word, built from
 * FoldedLetter, the folded whole name, and the cut to index length.
 */
#include "output/search/search_words.h"

#include <array>

#include "text/cp437.h"

namespace velkor {

namespace {

std::array<FoldPiece, 256> MakeFoldPieces() {
  std::array<FoldPiece, 256> pieces{};
  for (int byte = 0; byte < 256; ++byte) {
    const std::string_view folded = FoldedLetter(static_cast<unsigned char>(byte));
    FoldPiece& piece = pieces[static_cast<std::size_t>(byte)];
    for (std::size_t i = 0; i < folded.size() && i < 2; ++i) piece.bytes[i] = folded[i];
    if (folded.size() == 1) {
      piece.kind = FoldPiece::kOneByte;
    } else if (folded.size() == 2) {
      // A set high bit marks a multi-byte UTF-8 character, so the two bytes must stay together;
      // "ss" is two characters that may be parted.
      piece.kind = (static_cast<unsigned char>(folded[0]) & 0x80) != 0 ? FoldPiece::kTwoByteCharacter
                                                                        : FoldPiece::kTwoBytes;
    }
  }
  return pieces;
}

}  // namespace

const FoldPiece* FoldPieces() {
  static const std::array<FoldPiece, 256> pieces = MakeFoldPieces();
  return pieces.data();
}

std::string FoldedWholeName(std::string_view cp437) {
  std::string whole;
  for (const char c : cp437) {
    const std::string_view folded = FoldedLetter(static_cast<unsigned char>(c));
    if (!folded.empty()) {
      whole.append(folded);
    } else {
      AppendCp437AsUtf8(whole, std::string_view(&c, 1), ControlBytes::kAsControls);
    }
  }
  return whole;
}

std::string_view IndexWord(std::string_view folded) {
  if (folded.size() <= kLongestIndexWord) return folded;
  // folded[end] is the first byte left out. With 31 ASCII bytes and then a two-byte character it
  // is a continuation byte, so end drops to 31 and the whole character goes.
  std::size_t end = kLongestIndexWord;
  while (end > 0 && (static_cast<unsigned char>(folded[end]) & 0xC0) == 0x80) --end;
  return folded.substr(0, end);
}

}  // namespace velkor
