#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// Code page 437 bytes as UTF-8, for showing them on a UTF-8 terminal.
std::string Cp437ToUtf8(std::string_view bytes);

enum class ControlBytes {
  kAsControls,  // 0x00 to 0x1F and 0x7F stay the control characters
  kAsGlyphs,    // they show as their screen glyphs (0x01 a face, 0x7F a house)
};

// Appends code page 437 bytes to `out` as UTF-8.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes, ControlBytes controls);

// UTF-8 text as code page 437 bytes; nothing when a character has no byte.
std::optional<std::string> Utf8ToCp437(std::string_view text);

// For the program's own fixed texts, whose characters all exist in the code page.
std::string Cp437(std::string_view utf8);

}  // namespace velkor
