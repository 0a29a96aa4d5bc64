#include "text/decimal_digits.h"

#include <cstring>

namespace velkor {

int DecimalLength(std::uint64_t value) {
  // List numbers are small: a few comparisons, rarely a division.
  if (value < 10) return 1;
  if (value < 100) return 2;
  if (value < 1000) return 3;
  if (value < 10000) return 4;
  int length = 4;
  while (value >= 10000) {
    value /= 10000;
    length += 4;
  }
  return length - 3 + (value >= 10) + (value >= 100) + (value >= 1000);
}

namespace {

// Two digits a step from the back, each pair from one table lookup. List
// numbers fit 32 bits, whose divisions by 100 are cheaper than 64-bit ones.
template <typename Unsigned>
char* PutDigits(char* end, Unsigned value) {
  char* p = end;
  while (value >= 100) {
    p -= 2;
    PutTwoDigits(p, static_cast<unsigned>(value % 100));
    value /= 100;
  }
  if (value >= 10) {
    PutTwoDigits(p - 2, static_cast<unsigned>(value));
  } else {
    p[-1] = static_cast<char>('0' + value);
  }
  return end;
}

}  // namespace

char* PutLongDecimal(char* out, std::uint64_t value) {
  char* end = out + DecimalLength(value);
  if (value <= 0xFFFFFFFFu) return PutDigits(end, static_cast<std::uint32_t>(value));
  return PutDigits(end, value);
}

char* PutDecimalRight(char* out, std::uint64_t value, int width) {
  if (width == 8 && value < 100000000) {
    // The size column: eight blanks, then the digits over their end.
    std::memcpy(out, "        ", 8);
    return PutDigits(out + 8, static_cast<std::uint32_t>(value));
  }
  const int length = DecimalLength(value);
  if (length < width) {
    std::memset(out, ' ', static_cast<std::size_t>(width - length));
    out += width - length;
  }
  return PutDecimal(out, value);
}

}  // namespace velkor
