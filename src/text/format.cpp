#include "text/format.h"

namespace velkor {

namespace {

// Writes the digits backwards into a 20-byte scratch and returns where they start.
char* FormatDigits(char* end, std::uint64_t value) {
  char* p = end;
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return p;
}

void AppendNumber(std::string& out, bool negative, std::uint64_t magnitude,
                  std::size_t width) {
  char scratch[24];
  char* end = scratch + sizeof scratch;
  char* begin = FormatDigits(end, magnitude);
  if (negative) *--begin = '-';
  std::size_t length = static_cast<std::size_t>(end - begin);
  if (length < width) out.append(width - length, ' ');
  out.append(begin, length);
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
  if (value < 10) out.push_back('0');
  AppendNumber(out, false, value, 0);
}

void AppendLeftAligned(std::string& out, std::string_view text, std::size_t width) {
  out.append(text);
  if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace velkor
