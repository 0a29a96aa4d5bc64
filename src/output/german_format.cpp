/*
 * Appends grouped numbers and dates, day first or year first, to a string of the caller.
 */
#include "output/german_format.h"

#include "text/format.h"

namespace velkor {

namespace {

// A year of at least four digits, as both date forms want it.
void AppendYear(std::string& out, std::int64_t year) {
  const std::size_t start = out.size();
  AppendDecimal(out, year);
  // The zeros go in before the digits just written, so 87 becomes "0087"; a negative year is left
  // alone, as they would land before its sign.
  if (year >= 0 && out.size() - start < 4) out.insert(start, 4 - (out.size() - start), '0');
}

}  // namespace

void AppendGroupedDecimal(std::string& out, std::uint64_t value) {
  std::string digits;
  AppendDecimal(digits, value);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: 1234567 gets a dot with six and with three left,
    // "1.234.567". The test of i keeps "123" from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
    out.push_back(digits[i]);
  }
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
