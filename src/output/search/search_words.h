#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/folded_name.h"

namespace velkor {

// The words a search finds a file by, folded so that case, umlauts and
// accents do not matter: "ä" and "Ä" are "a", "ß" is "ss", "é" is "e".
// Letters and digits make words; a file's words are the runs of them in its
// name and its description, and its whole name as one word.

// The longest word in the index, in bytes of UTF-8; a longer word is kept
// as its beginning, cut at a whole character.
inline constexpr std::size_t kLongestIndexWord = 32;

// The whole name folded: its letters as FoldedLetter gives them, every
// other character as it is, in UTF-8.
std::string FoldedWholeName(std::string_view cp437);

// The word as the index holds it: cut to kLongestIndexWord bytes.
std::string_view IndexWord(std::string_view folded);

// What a byte of code page 437 adds to a word: nothing (it ends the word),
// one byte, two bytes ("ss", "ae") or one character of two bytes, which is
// never cut in half.
struct FoldPiece {
  enum Kind : unsigned char { kNone, kOneByte, kTwoBytes, kTwoByteCharacter };
  Kind kind = kNone;
  char bytes[2] = {};
};
const FoldPiece* FoldPieces();  // 256 of them, by byte

// Calls take(word) for every run of letters and digits of the code page 437
// text, folded and cut as IndexWord cuts.
template <typename Take>
void ForEachTextWord(std::string_view cp437, Take&& take) {
  const FoldPiece* pieces = FoldPieces();
  char word[kLongestIndexWord];
  std::size_t size = 0;
  // Once a character did not fit, nothing after it is kept.
  std::size_t limit = kLongestIndexWord;
  for (const char c : cp437) {
    const FoldPiece& piece = pieces[static_cast<unsigned char>(c)];
    switch (piece.kind) {
      case FoldPiece::kNone:
        if (size > 0) take(std::string_view(word, size));
        size = 0;
        limit = kLongestIndexWord;
        break;
      case FoldPiece::kOneByte:
        if (size < limit) word[size++] = piece.bytes[0];
        break;
      case FoldPiece::kTwoBytes:
        if (size < limit) word[size++] = piece.bytes[0];
        if (size < limit) word[size++] = piece.bytes[1];
        break;
      case FoldPiece::kTwoByteCharacter:
        if (size + 2 <= limit) {
          word[size++] = piece.bytes[0];
          word[size++] = piece.bytes[1];
        } else {
          limit = size;
        }
        break;
    }
  }
  if (size > 0) take(std::string_view(word, size));
}

// Calls take(word) for every word a file is found by: the runs of its name,
// its whole name, the runs of its description, each folded and cut to
// index length. A word may come more than once.
template <typename Take>
void ForEachFileWord(std::string_view cp437Name, std::string_view cp437Description,
                     Take&& take) {
  ForEachTextWord(cp437Name, take);
  const std::string whole = FoldedWholeName(cp437Name);
  if (!whole.empty()) take(IndexWord(whole));
  ForEachTextWord(cp437Description, take);
}

}  // namespace velkor
