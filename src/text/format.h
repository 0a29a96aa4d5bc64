#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

// Hand-made replacements for the printf fields of the lists: they pad to a
// minimum width and never cut a longer value.

// "%lld"
void AppendDecimal(std::string& out, std::int64_t value);
// "%llu"
void AppendDecimal(std::string& out, std::uint64_t value);
// "%*lld": right-aligned in at least `width` characters.
void AppendDecimalRight(std::string& out, std::int64_t value, std::size_t width);
void AppendDecimalRight(std::string& out, std::uint64_t value, std::size_t width);
// "%02i" for a value from 0 up.
void AppendTwoDigits(std::string& out, unsigned value);
// "%-*s": left-aligned, padded with blanks to at least `width` characters.
void AppendLeftAligned(std::string& out, std::string_view text, std::size_t width);

}  // namespace velkor
