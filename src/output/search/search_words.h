#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/folded_name.h"

namespace velkor {

// The words a search finds a file by, folded so that case, umlauts and
// accents do not matter: "ä" and "Ä" are "a", "ß" is "ss", "é" is "e".
// Letters and digits make words; a file's words are the runs of them in its
// name and its description, and its whole name as one word.

// The longest word in the index, in bytes of UTF-8; a longer word is kept
// as its beginning, cut at a whole character.
inline constexpr std::size_t kLongestIndexWord = 32;

// Appends every word of the code page 437 text, folded.
void AppendTextWords(std::string_view cp437, std::vector<std::string>& words);

// The whole name folded: its letters as FoldedLetter gives them, every
// other character as it is, in UTF-8.
std::string FoldedWholeName(std::string_view cp437);

// The word as the index holds it: cut to kLongestIndexWord bytes.
std::string_view IndexWord(std::string_view folded);

// Every word a file is found by, folded, cut to index length, sorted, each once.
std::vector<std::string> FileWords(std::string_view cp437Name, std::string_view cp437Description);

}  // namespace velkor
