/*
 * Appends figures and dates to the caller's string; both date forms share AppendYear and differ
 * only in order and separator.
 */
#include "output/site/german_format.h"

#include "text/decimal_digits.h"
#include "text/format.h"

namespace velkor {

namespace {

// A year of at least four digits, as both date forms want it.
void AppendYear(std::string& out, std::int64_t year) {
  const std::size_t start = out.size();
  AppendDecimal(out, year);
  // Zeros go in at `start`, since `out` may already hold text: year 476 becomes "0476". A negative
  // year is left alone, as they would land before its minus sign.
  if (year >= 0 && out.size() - start < 4) out.insert(start, 4 - (out.size() - start), '0');
}

}  // namespace

void AppendGroupedDecimal(std::string& out, std::uint64_t value) {
  char digits[24];
  const std::size_t length = static_cast<std::size_t>(PutDecimal(digits, value) - digits);
  // 20 digits and 6 points at most.
  char grouped[32];
  char* p = grouped;
  for (std::size_t i = 0; i < length; ++i) {
    // Counted from the right: of 7 digits, the second (6 left) and the fifth (3 left) get a point
    // before them; `i > 0` keeps "123" from starting with one.
    if (i > 0 && (length - i) % 3 == 0) *p++ = '.';
    *p++ = digits[i];
  }
  out.append(grouped, static_cast<std::size_t>(p - grouped));
}

void AppendGermanDate(std::string& out, const CalendarDate& date) {
  AppendTwoDigits(out, static_cast<unsigned>(date.day));
  out.push_back('.');
  AppendTwoDigits(out, static_cast<unsigned>(date.month));
  out.push_back('.');
  AppendYear(out, date.year);
}

void AppendIsoDate(std::string& out, const CalendarDate& date) {
  AppendYear(out, date.year);
  out.push_back('-');
  AppendTwoDigits(out, static_cast<unsigned>(date.month));
  out.push_back('-');
  AppendTwoDigits(out, static_cast<unsigned>(date.day));
}

}  // namespace velkor
