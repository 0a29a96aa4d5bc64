#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velkor {

// The bytes a rendering copies as they are: printable ASCII (0x20 to 0x7E)
// but for up to six that its format escapes. Every other byte (controls,
// 0x7F and everything from 0x80 up) ends a plain run. Unused slots hold
// NUL, which ends a run anyway.
struct PlainBytes {
  std::array<char, 6> escaped = {};
};

inline bool IsPlainByte(char c, const PlainBytes& plain) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte >= 0x7F) return false;
  for (const char escaped : plain.escaped) {
    if (c == escaped) return false;
  }
  return true;
}

// How many bytes at the start of `text` are plain, found sixteen bytes at a
// time with SSE2 where the machine has it, and eight at a time in 64-bit
// words otherwise: board text is almost all plain ASCII.
std::size_t PlainRunLength(std::string_view text, const PlainBytes& plain);

// The same in 64-bit words on every machine (PlainRunLength's fallback).
std::size_t PlainRunLengthPortable(std::string_view text, const PlainBytes& plain);

// One bit for each byte of `text` (bit i % 64 of stops[i / 64]) that may
// not be plain: every byte that is not plain is marked, and a plain byte
// after one of them may be too, so a reader looks at each marked byte. The
// text is looked at in blocks as PlainRunLength does; `stops` gets
// (text.size() + 63) / 64 words, with no bit past the text's end.
void MarkStops(std::string_view text, const PlainBytes& plain, std::vector<std::uint64_t>& stops);

// The same in 64-bit words on every machine (MarkStops' fallback).
void MarkStopsPortable(std::string_view text, const PlainBytes& plain,
                       std::vector<std::uint64_t>& stops);

}  // namespace velkor
