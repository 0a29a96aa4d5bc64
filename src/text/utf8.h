#pragma once

#include <string_view>

namespace velkor {

// True when `text` is well-formed UTF-8 (RFC 3629): every sequence complete,
// in its shortest form, no surrogate and nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// True when `text` is valid UTF-8 and holds a character beyond ASCII: text
// that a modern editor saved, which code page 437 would show garbled.
bool IsUtf8BeyondAscii(std::string_view text);

}  // namespace velkor
