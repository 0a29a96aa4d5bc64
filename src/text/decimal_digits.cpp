#include "text/decimal_digits.h"

#include <cstring>

namespace velkor {

int DecimalLength(std::uint64_t value) {
  int length = 1;
  // Four digits a step: list numbers have few of them.
  while (value >= 10000) {
    value /= 10000;
    length += 4;
  }
  if (value >= 1000) return length + 3;
  if (value >= 100) return length + 2;
  if (value >= 10) return length + 1;
  return length;
}

char* PutDecimal(char* out, std::uint64_t value) {
  char* end = out + DecimalLength(value);
  char* p = end;
  // Two digits a step from the back, each pair from one table lookup.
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

char* PutDecimalRight(char* out, std::uint64_t value, int width) {
  const int length = DecimalLength(value);
  if (length < width) {
    std::memset(out, ' ', static_cast<std::size_t>(width - length));
    out += width - length;
  }
  return PutDecimal(out, value);
}

}  // namespace velkor
