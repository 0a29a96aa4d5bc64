#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace velkor {

// Longest piece one read delivers; a longer line arrives in several pieces.
inline constexpr std::size_t kTextPieceLength = 500;

// Reads a text file the way the board's tools wrote it: a CR is dropped (of
// two CRs in a row only the first), Ctrl-Z ends the text, a line keeps its LF.
struct TextReader {
  std::FILE* file = nullptr;
  std::vector<char> buffer;
  std::size_t position = 0;
  std::size_t filled = 0;
  bool ended = false;
  bool afterDroppedCr = false;
};

TextReader MakeTextReader(std::FILE* file);

// Gives the next line or piece of at most 500 characters; false once no
// character is left (end of file, Ctrl-Z or a read error).
bool ReadTextPiece(TextReader& reader, std::string& piece);

}  // namespace velkor
