#pragma once

#include <string>
#include <string_view>

namespace velkor {

// True when `text` is well-formed UTF-8 (RFC 3629): every sequence complete,
// in its shortest form, no surrogate and nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// True when `text` is valid UTF-8 and holds a character beyond ASCII: text
// that a modern editor saved, which code page 437 would show garbled.
bool IsUtf8BeyondAscii(std::string_view text);

// The same test over a text that comes in pieces, such as a file read a
// buffer at a time: a sequence may begin in one piece and end in the next.
struct Utf8Scan {
  bool valid = true;
  bool beyondAscii = false;
  std::string begun;  // a sequence the last piece began, at most three bytes
};

void ScanUtf8(Utf8Scan& scan, std::string_view piece);

// IsUtf8BeyondAscii of every piece scanned, taken together.
bool IsUtf8BeyondAscii(const Utf8Scan& scan);

}  // namespace velkor
