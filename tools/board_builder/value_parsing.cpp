/*
 * Parses the values of a board description: words, numbers, byte lists and dates. The bool parsers
 * only say whether the text fits, while AppendByteList and ParseDateValue return a message, empty
 * on success, that quotes the offending text. AppendByteList reads hex bytes through ParseNumber
 * and leaves repetition and the size limit to AppendCopies, which reads its count through
 * ParseNumber too.
 */
#include "board_builder/value_parsing.h"

#include <charconv>
#include <cstdio>

#include "board_builder/cp437_text.h"

namespace velkor::board {

namespace {

// The digit loop keeps out a minus sign, which from_chars would accept for an int; from_chars then
// catches values too large for one.
bool ParseDigits(std::string_view text, int& value) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Appends `copies` times the item, within the list's size limit.
std::string AppendCopies(std::string_view item, std::string_view countText, std::string& bytes) {
  // An empty count means the item had no '*' and is added once; a count of 0 adds nothing.
  std::uint64_t copies = 1;
  if (!countText.empty() && !ParseNumber(countText, kMaxRepeat, copies)) {
    return "repeat count " + Quoted(countText) + " is not a number from 0 to " +
           std::to_string(kMaxRepeat);
  }
  // Checked before anything is added. With 16777210 bytes present there is room for 6, so 41*6
  // fits and 41*7 is refused. `bytes` must arrive within the limit, or the unsigned subtraction
  // wraps.
  if (item.size() * copies > kMaxByteListBytes - bytes.size()) {
    return "byte list is longer than " + std::to_string(kMaxByteListBytes) + " bytes";
  }
  for (std::uint64_t i = 0; i < copies; ++i) bytes += item;
  return {};
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Blank text gives an empty word and an empty `rest`. Both results are views into the caller's
// text, which must outlive them.
std::string_view SplitFirstWord(std::string_view text, std::string_view& rest) {
  text = TrimBlanks(text);
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  rest = TrimBlanks(text.substr(end));
  return text.substr(0, end);
}

bool ParseNumber(std::string_view text, std::uint64_t max, std::uint64_t& value) {
  int base = 10;
  // A bare "0x" is too short for the prefix, so it is read as decimal and fails at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  std::uint64_t parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, base);
  if (error != std::errc() || end != text.data() + text.size() || parsed > max) return false;
  // Assigned only on success, so a failed parse leaves the caller's value as it was.
  value = parsed;
  return true;
}

// Handles one item per pass: 41*3 0D appends 41 41 41 0D. Items before a faulty one stay in
// `bytes` when an error is returned.
std::string AppendByteList(std::string_view list, std::string& bytes) {
  std::size_t pos = 0;
  while (true) {
    while (pos < list.size() && IsBlank(list[pos])) ++pos;
    if (pos == list.size()) return {};
    std::string item;
    if (list[pos] == '"') {
      // The next double quote ends the text, whatever character stands before it.
      const std::size_t close = list.find('"', pos + 1);
      if (close == std::string_view::npos) return "quoted text has no closing quote";
      std::string error = AppendCp437Text(list.substr(pos + 1, close - pos - 1), item);
      if (!error.empty()) return error;
      pos = close + 1;
    } else {
      std::size_t end = pos;
      while (end < list.size() && !IsBlank(list[end]) && list[end] != '*') ++end;
      const std::string_view hex = list.substr(pos, end - pos);
      std::uint64_t byte = 0;
      // The length test is needed because ParseNumber alone would also take 4 or 041.
      if (hex.size() != 2 || !ParseNumber("0x" + std::string(hex), 0xFF, byte)) {
        return "byte " + Quoted(hex) + " is not two hex digits";
      }
      item = static_cast<char>(byte);
      pos = end;
    }
    std::string_view countText;
    if (pos < list.size() && list[pos] == '*') {
      std::size_t end = ++pos;
      while (end < list.size() && !IsBlank(list[end])) ++end;
      countText = list.substr(pos, end - pos);
      // Must be caught here, since AppendCopies takes an empty count as one copy.
      if (countText.empty()) return "'*' needs a repeat count";
      pos = end;
    } else if (pos < list.size() && !IsBlank(list[pos])) {
      // Reached only after quoted text, as in "ab"41, because a hex item runs on to a blank or
      // '*'.
      return "byte list item must end before " + Quoted(list.substr(pos, 1));
    }
    std::string error = AppendCopies(item, countText, bytes);
    if (!error.empty()) return error;
  }
}

std::string ParseDateValue(std::string_view text, CalendarDay today, std::uint16_t& packed) {
  CalendarDay day{};
  if (text.substr(0, 5) == "today") {
    const std::string_view shift = text.substr(5);
    int days = 0;
    if (!shift.empty()) {
      // The sign is split off first, so today-3 parses 3 and negates it below, while today+ and
      // today+-3 fail in ParseDigits.
      if ((shift[0] != '+' && shift[0] != '-') || !ParseDigits(shift.substr(1), days) ||
          days > static_cast<int>(kMaxRepeat)) {
        return "date " + Quoted(text) + " is not today, today+N or today-N";
      }
      if (shift[0] == '-') days = -days;
    }
    day = AddDays(today, days);
  } else {
    // The length is tested first, which keeps the fixed positions after it inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !ParseDigits(text.substr(0, 4), day.year) || !ParseDigits(text.substr(5, 2), day.month) ||
        !ParseDigits(text.substr(8, 2), day.day)) {
      return "date " + Quoted(text) + " is not YYYY-MM-DD, today, today+N or today-N";
    }
    if (!IsValidCalendarDay(day)) return "date " + Quoted(text) + " is no day of the calendar";
  }
  // Checked for both forms, since a shift from today can also leave the years that a packed DOS
  // date can hold.
  if (!IsPackableDay(day)) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%04d-%02d-%02d", day.year, day.month, day.day);
    return "date " + std::string(shown) + " lies outside 1980 to 2107; use dosdate or stamp";
  }
  packed = PackDosDate(day.year, day.month, day.day);
  return {};
}

}  // namespace velkor::board
