/*
 * Appends numbers and padded text to the caller's string without printf. The signed functions
 * split a value into sign and magnitude, and the decimal ones meet in AppendNumber, which writes
 * blanks, sign and digits in that order.
 */
#include "text/format.h"

#include "text/decimal_digits.h"

namespace velkor {

namespace {

// "%lld" with a sign and blanks before it to at least `width` characters.
void AppendNumber(std::string& out, bool negative, std::uint64_t magnitude, std::size_t width) {
  char digits[24];
  const auto length = static_cast<std::size_t>(PutDecimal(digits, magnitude) - digits);
  // The sign counts towards the width: -42 in width 5 shows 3 characters after 2 blanks.
  const std::size_t shown = length + (negative ? 1 : 0);
  if (shown < width) out.append(width - shown, ' ');
  if (negative) out.push_back('-');
  out.append(digits, length);
}

std::uint64_t Magnitude(std::int64_t value) {
  // Subtracting as unsigned also works for the lowest value, whose signed negation would overflow.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace

void AppendDecimal(std::string& out, std::int64_t value) {
  AppendNumber(out, value < 0, Magnitude(value), 0);
}

void AppendDecimal(std::string& out, std::uint64_t value) {
  AppendNumber(out, false, value, 0);
}

void AppendDecimalRight(std::string& out, std::int64_t value, std::size_t width) {
  AppendNumber(out, value < 0, Magnitude(value), width);
}

void AppendDecimalRight(std::string& out, std::uint64_t value, std::size_t width) {
  AppendNumber(out, false, value, width);
}

void AppendTwoDigits(std::string& out, unsigned value) {
  // `pair` holds two digits only, so 100 and up are written in full.
  if (value >= 100) {
    AppendNumber(out, false, value, 0);
    return;
  }
  char pair[2];
  PutTwoDigits(pair, value);
  out.append(pair, 2);
}

void AppendLeftAligned(std::string& out, std::string_view text, std::size_t width) {
  out.append(text);
  if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace velkor
