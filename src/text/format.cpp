#include "text/format.h"

namespace velkor {

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the digits backwards, two at a time, ending at `end`; gives their start.
char* FormatDigits(char* end, std::uint64_t value) {
  char* p = end;
  while (value >= 100) {
    const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    *--p = kDigitPairs[pair + 1];
    *--p = kDigitPairs[pair];
  }
  if (value >= 10) {
    const std::size_t pair = static_cast<std::size_t>(value) * 2;
    *--p = kDigitPairs[pair + 1];
    *--p = kDigitPairs[pair];
  } else {
    *--p = static_cast<char>('0' + value);
  }
  return p;
}

void AppendNumber(std::string& out, bool negative, std::uint64_t magnitude,
                  std::size_t width) {
  // Room for 20 digits, a sign and the padding of any list field.
  char scratch[64];
  char* end = scratch + sizeof scratch;
  char* begin = FormatDigits(end, magnitude);
  if (negative) *--begin = '-';
  const std::size_t length = static_cast<std::size_t>(end - begin);
  if (length < width && width <= sizeof scratch) {
    while (static_cast<std::size_t>(end - begin) < width) *--begin = ' ';
  } else if (length < width) {
    out.append(width - length, ' ');
  }
  out.append(begin, static_cast<std::size_t>(end - begin));
}

std::uint64_t Magnitude(std::int64_t value) {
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
  if (value >= 100) {
    AppendNumber(out, false, value, 0);
    return;
  }
  out.append(kDigitPairs + value * 2, 2);
}

void AppendLeftAligned(std::string& out, std::string_view text, std::size_t width) {
  out.append(text);
  if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace velkor
