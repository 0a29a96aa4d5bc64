#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velkor {

// ANSI control sequences as board texts use them for colour (ESC [ 1;33 m):
// ESC and '[', parameter bytes (0x30-0x3F), intermediate bytes (0x20-0x2F)
// and one final byte (0x40-0x7E). A sequence that the text ends before its
// final byte counts to the end.

// The length of the sequence at the start of `text`, or 0 when none begins
// there (an ESC without '[' is no sequence).
std::size_t AnsiSequenceLength(std::string_view text);

// True when `text` holds a sequence.
bool HasAnsiSequence(std::string_view text);

// `text` without its sequences, appended to `out`.
void AppendWithoutAnsi(std::string& out, std::string_view text);

}  // namespace velkor
