#pragma once

#include <cstddef>
#include <cstdint>

namespace velkor {

// Writing numbers straight into an output buffer, for the fields of a list
// entry: no string grows, no padding loop runs byte by byte.

// The number of decimal digits of `value` (1 for 0).
int DecimalLength(std::uint64_t value);

// "%02u" for a value below 100.
inline char* PutTwoDigits(char* out, unsigned value) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  out[0] = kPairs[value * 2];
  out[1] = kPairs[value * 2 + 1];
  return out + 2;
}

// Writes the digits of `value` at `out`; gives the end.
char* PutLongDecimal(char* out, std::uint64_t value);
inline char* PutDecimal(char* out, std::uint64_t value) {
  // Most list numbers have one or two digits: a transfer time, a day.
  if (value < 10) {
    *out = static_cast<char>('0' + value);
    return out + 1;
  }
  return PutLongDecimal(out, value);
}

// "%*llu": blanks, then the digits, in at least `width` characters (at most
// 20); gives the end.
char* PutDecimalRight(char* out, std::uint64_t value, int width);

}  // namespace velkor
