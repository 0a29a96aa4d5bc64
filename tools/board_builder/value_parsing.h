#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board_builder/calendar.h"

namespace velkor::board {

// Limits that keep a mistyped description from filling the disk.
inline constexpr std::size_t kMaxTextBytes = 1 << 20;
inline constexpr std::size_t kMaxByteListBytes = 16 << 20;
inline constexpr std::uint64_t kMaxRepeat = 1000000;

// Blank or tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text);

// The text in single quotes, for messages.
std::string Quoted(std::string_view text);

// Splits off the first blank-separated word; `rest` starts at the next word.
std::string_view SplitFirstWord(std::string_view text, std::string_view& rest);

// A decimal number, or hexadecimal after "0x", from 0 to `max`.
bool ParseNumber(std::string_view text, std::uint64_t max, std::uint64_t& value);

// Blank-separated items: two hex digits for one byte, or a "quoted text"
// (code page 437, with the escapes of texts); either may be followed by *N
// for N copies. Appends to `bytes`; returns an empty string, or what is wrong.
std::string AppendByteList(std::string_view list, std::string& bytes);

// A date value: YYYY-MM-DD, today, today+N or today-N. Gives the packed
// DOS date of a day from 1980 to 2107.
std::string ParseDateValue(std::string_view text, CalendarDay today, std::uint16_t& packed);

}  // namespace velkor::board
