#pragma once

#include <string>
#include <string_view>

namespace velkor::board {

// Turns a text value of a board description into code page 437 bytes.
// UTF-8 characters are looked up in the code page; "\xNN" (lowercase x, two
// hex digits) gives the raw byte NN and "\\" one backslash. Any other
// backslash stands for itself, so D:\FILES\UPLOAD\ needs no doubling.
// Appends to `bytes`; returns an empty string, or what is wrong.
std::string AppendCp437Text(std::string_view value, std::string& bytes);

// The code page 437 byte of one Unicode character; -1 when it has none.
// Characters below U+0080 are their own byte.
int Cp437ByteOf(char32_t character);

}  // namespace velkor::board
