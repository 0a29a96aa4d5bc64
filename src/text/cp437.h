#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/plain_runs.h"

namespace velkor {

// Code page 437 bytes as UTF-8, for showing them on a UTF-8 terminal.
std::string Cp437ToUtf8(std::string_view bytes);

enum class ControlBytes {
  kAsControls,  // 0x00 to 0x1F and 0x7F stay the control characters
  kAsGlyphs,    // they show as their screen glyphs (0x01 a face, 0x7F a house)
};

// Appends code page 437 bytes to `out` as UTF-8.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes, ControlBytes controls);

// The same with the controls kept, for a JSON string; true when a byte that
// JSON escapes (a control, '"' or '\\') was among them.
bool AppendCp437AsUtf8ForJson(std::string& out, std::string_view bytes);

// What a byte becomes on its way out: up to seven bytes (an HTML reference,
// a UTF-8 sequence); a length of 0 for a byte that stays as it is.
struct Replacement {
  char bytes[7];
  unsigned char length;
};
using Utf8Table = std::array<Replacement, 256>;

// The UTF-8 form of every code page 437 byte.
Utf8Table MakeUtf8Table(ControlBytes controls);

// Appends each byte's replacement from `table`.
void AppendThroughTable(std::string& out, std::string_view bytes, const Utf8Table& table);

// The same, with the runs of bytes that `plain` calls plain copied whole;
// `table` must have no replacement for them (PlainBytesOf). True when a byte
// below 0x20 or one of plain's escaped bytes was among them.
bool AppendThroughTable(std::string& out, std::string_view bytes, const Utf8Table& table,
                        const PlainBytes& plain);

// The printable ASCII bytes that `table` replaces, as PlainBytes; a table
// that replaces more than six of them gets its first six only, so the
// tables used with the runs replace no more.
PlainBytes PlainBytesOf(const Utf8Table& table);

// UTF-8 text as code page 437 bytes; nothing when a character has no byte.
std::optional<std::string> Utf8ToCp437(std::string_view text);

// For the program's own fixed texts, whose characters all exist in the code page.
std::string Cp437(std::string_view utf8);

}  // namespace velkor
