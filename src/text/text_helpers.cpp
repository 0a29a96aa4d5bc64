/*
 * Trims leading whitespace and compares prefixes byte by byte, without regard to the locale.
 */
#include "text/text_helpers.h"

namespace velkor {

namespace {

char FoldAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string& TrimLeadingSpace(std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && IsWhitespaceByte(text[start])) ++start;
  text.erase(0, start);
  return text;
}

std::string_view TrimLeadingSpace(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsWhitespaceByte(text[start])) ++start;
  return text.substr(start);
}

bool PrefixMatchNoCase(std::string_view a, std::string_view b, std::size_t n) {
  // Past its end a text reads as NUL, as a terminated string would.
  for (std::size_t i = 0; i < n; ++i) {
    char ca = i < a.size() ? a[i] : '\0';
    char cb = i < b.size() ? b[i] : '\0';
    if (FoldAsciiLetter(ca) != FoldAsciiLetter(cb)) return false;
    // Both texts end here, since the folded characters were equal. With n = 5, "AB" matches "ab"
    // at i = 2, while "ab" and "abc" already differ there.
    if (ca == '\0') return true;
  }
  return true;
}

}  // namespace velkor
