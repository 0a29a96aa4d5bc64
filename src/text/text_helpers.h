#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velkor {

// Blank, tab, LF, VT, FF and CR; no byte from 0x80 up counts as whitespace.
inline bool IsWhitespaceByte(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Removes leading whitespace in place and gives back the same text.
std::string& TrimLeadingSpace(std::string& text);
std::string_view TrimLeadingSpace(std::string_view text);

// True when the first n characters of a and b are equal with only A-Z folded
// to a-z. A text shorter than n matches only an equal text of the same length.
bool PrefixMatchNoCase(std::string_view a, std::string_view b, std::size_t n);

}  // namespace velkor
