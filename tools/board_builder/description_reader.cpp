/*
 * Reads the board description line by line into a BoardPlan. ReadDescription splits each line into
 * keyword and value, and ReadLine handles the board-wide keywords, opens areas and files, and
 * sends the rest to the item opened last: ReadFileLine once the area has a file, ReadAreaLine
 * before that. So the order of lines decides what a keyword belongs to. Every reader returns an
 * empty string or a message; the first message ends the reading and gets its line number in
 * ReadDescription.
 */
#include "board_builder/description_reader.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "board_builder/cp437_text.h"
#include "board_builder/value_parsing.h"

namespace velkor::board {

namespace {

// ReadLine rejects a keyword found in none of these three lists, so a new one must be added here
// as well as in its reader. The lists also let a misplaced keyword get a message saying where it
// belongs.
constexpr std::string_view kAreaOnlyKeywords[] = {
    "download", "listpath", "nodat", "nodmp", "nodatabase", "dmphead", "dmpcut", "dattail"};
constexpr std::string_view kFileOnlyKeywords[] = {
    "size", "date", "stamp", "dosdate", "rawdesc", "copies", "ondisk"};
constexpr std::string_view kSharedKeywords[] = {"name", "desc", "poke"};

bool IsOneOf(std::string_view word, std::span<const std::string_view> words) {
  for (std::string_view candidate : words) {
    if (word == candidate) return true;
  }
  return false;
}

// "name" sets the text, "name+" appends to it, "name* N" appends N copies.
std::string ApplyText(char op, std::string_view value, std::string& field) {
  std::uint64_t copies = 1;
  if (op == '*') {
    // `value` is both input and output: the count is split off and the rest of the line becomes
    // the text.
    const std::string_view count = SplitFirstWord(value, value);
    if (!ParseNumber(count, kMaxRepeat, copies)) {
      return "repeat count " + Quoted(count) + " is not a number from 0 to " +
             std::to_string(kMaxRepeat);
    }
  }
  std::string piece;
  std::string error = AppendCp437Text(value, piece);
  if (!error.empty()) return error;
  // Only '=' drops the old text; '+' and '*' build on it.
  const std::size_t kept = op == '=' ? 0 : field.size();
  // Checked before the field is touched, so a refused line leaves it as it was. The subtraction
  // cannot wrap, because these fields grow only through this function and never pass the limit.
  if (piece.size() * copies > kMaxTextBytes - kept) {
    return "text is longer than " + std::to_string(kMaxTextBytes) + " bytes";
  }
  field.resize(kept);
  // "name* 3 ab" appends ababab, and a count of 0 appends nothing.
  for (std::uint64_t i = 0; i < copies; ++i) field += piece;
  return {};
}

std::string ReadPoke(std::string_view value, std::size_t recordSize, std::vector<Poke>& pokes) {
  std::string_view list;
  const std::string_view offsetText = SplitFirstWord(value, list);
  std::uint64_t offset = 0;
  if (!ParseNumber(offsetText, recordSize - 1, offset)) {
    return "poke offset " + Quoted(offsetText) + " is not a number from 0 to " +
           std::to_string(recordSize - 1);
  }
  Poke poke{static_cast<std::size_t>(offset), {}};
  std::string error = AppendByteList(list, poke.bytes);
  if (!error.empty()) return error;
  // At offset 60 of a 64-byte record, up to four bytes fit. The offset is below recordSize by now,
  // so the subtraction cannot wrap. ApplyPokes would cut the excess silently; here the
  // description's author is told.
  if (poke.bytes.size() > recordSize - poke.offset) {
    return "poke runs past the record's " + std::to_string(recordSize) + " bytes";
  }
  pokes.push_back(std::move(poke));
  return {};
}

std::string ReadSize(std::string_view value, std::uint64_t max, std::uint64_t& number) {
  if (!ParseNumber(value, max, number)) {
    return "value " + Quoted(value) + " is not a number from 0 to " + std::to_string(max);
  }
  return {};
}

std::string ReadFileText(char op, std::string_view value, FilePlan& file) {
  // Tested here and in ReadRawEntry, so the clash is found whichever keyword comes first.
  if (file.rawEntry) return "a file has either desc or rawdesc, not both";
  std::string error = ApplyText(op, value, file.description);
  // The entry's 16-bit length counts the NUL as well.
  if (error.empty() && file.description.size() > 0xFFFE) {
    error = "description is longer than 65534 bytes; use rawdesc";
  }
  return error;
}

std::string ReadRawEntry(std::string_view value, FilePlan& file) {
  // This looks at the text, not the keyword: a desc line that left the description empty does not
  // stand in the way.
  if (!file.description.empty()) return "a file has either desc or rawdesc, not both";
  std::string_view list;
  const std::string_view lengthText = SplitFirstWord(value, list);
  std::uint64_t length = 0;
  std::string error = ReadSize(lengthText, 0xFFFF, length);
  if (!error.empty()) return "rawdesc length: " + error;
  // The low byte comes first, as in EncodeDescriptionEntry: 258 becomes 02 01. The length is not
  // compared with the bytes that follow, so an entry with a wrong length can be built on purpose.
  std::string entry{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
  error = AppendByteList(list, entry);
  if (error.empty()) file.rawEntry = std::move(entry);
  return error;
}

std::string ReadFileLine(std::string_view base, char op, std::string_view value, CalendarDay today,
                         FilePlan& file) {
  // Tested first, because after a file line the area can no longer be reached and the message
  // should say so.
  if (IsOneOf(base, kAreaOnlyKeywords)) {
    return Quoted(base) + " belongs to the area; put it before the area's first file";
  }
  if (base == "name") return ApplyText(op, value, file.name);
  if (base == "desc") return ReadFileText(op, value, file);
  // Only name and desc can be appended to or repeated; from here on, a keyword with '+' or '*' is
  // refused.
  if (op != '=') return Quoted(std::string(base) + op) + " is no file keyword";
  if (base == "rawdesc") return ReadRawEntry(value, file);
  if (base == "ondisk") {
    // Without a value, the name as the description writes it.
    file.onDisk = std::string(value.empty() ? std::string_view(file.name) : value);
    // The writer joins this name directly to the download path, so it must not name a folder or
    // lead into another one.
    if (file.onDisk->empty() || *file.onDisk == "." || *file.onDisk == ".." ||
        file.onDisk->find('/') != std::string::npos) {
      return "ondisk needs a file name without '/'";
    }
    return {};
  }
  // Pokes are only collected here and applied after all fields are encoded, so they win over a
  // name or size given on a later line.
  if (base == "poke") return ReadPoke(value, kFileRecordSize, file.pokes);

  std::uint64_t number = 0;
  std::string error;
  if (base == "size") {
    error = ReadSize(value, 0xFFFFFFFFu, number);
    file.size = static_cast<std::uint32_t>(number);
  } else if (base == "date") {
    std::uint16_t packed = 0;
    error = ParseDateValue(value, today, packed);
    // date, stamp and dosdate all set the same field, and the last one counts. A date goes into
    // the upper 16 bits and leaves the lower half 0, while stamp gives all 32 bits.
    file.stamp = static_cast<std::uint32_t>(packed) << 16;
  } else if (base == "stamp") {
    error = ReadSize(value, 0xFFFFFFFFu, number);
    file.stamp = static_cast<std::uint32_t>(number);
  } else if (base == "dosdate") {
    error = ReadSize(value, 0xFFFFu, number);
    // The value is not checked as a date, so impossible ones can be stored. 7790 becomes
    // 0x1E6E0000, the stamp of 14 March 1995.
    file.stamp = static_cast<std::uint32_t>(number) << 16;
  } else if (base == "copies") {
    error = ReadSize(value, kMaxRepeat, number);
    file.copies = static_cast<std::uint32_t>(number);
  } else {
    return "unknown keyword " + Quoted(base);
  }
  // A field may have been set even though there is an error; that does no harm, because BuildBoard
  // does not write a plan whose reading failed.
  return error;
}

// These flags start out true and the keyword alone turns them off; giving it twice changes
// nothing.
std::string ReadFlag(std::string_view value, bool& flag) {
  if (!value.empty()) return "this keyword takes no value";
  flag = false;
  return {};
}

std::string ReadAreaLine(std::string_view base, char op, std::string_view value, AreaPlan& area) {
  if (base == "name") return ApplyText(op, value, area.name);
  if (base == "desc") return ApplyText(op, value, area.description);
  if (base == "download") return ApplyText(op, value, area.downloadPath);
  if (base == "listpath") return ApplyText(op, value, area.listPath);
  // The four texts above accept '+' and '*'; the remaining area keywords do not.
  if (op != '=') return Quoted(std::string(base) + op) + " is no area keyword";
  if (base == "poke") return ReadPoke(value, kAreaRecordSize, area.pokes);
  if (base == "nodat") return ReadFlag(value, area.writeDat);
  if (base == "nodmp") return ReadFlag(value, area.writeDmp);
  // Same as nodat and nodmp together. Files asked for with ondisk are still created.
  if (base == "nodatabase") {
    std::string error = ReadFlag(value, area.writeDat);
    return error.empty() ? ReadFlag(value, area.writeDmp) : error;
  }
  if (base == "dmphead") {
    std::string head;
    std::string error = AppendByteList(value, head);
    if (!error.empty()) return error;
    // The bytes are collected in a local string first, so a wrong count leaves the area's head
    // untouched.
    if (head.size() != 3) return "dmphead needs exactly 3 bytes";
    area.dmpHead = head;
    return {};
  }
  if (base == "dmpcut") {
    std::uint64_t number = 0;
    std::string error = ReadSize(value, 0xFFFFFFFFu, number);
    // A cut of 0 is a real value and empties FILES.DMP; only an area without this keyword keeps
    // the whole file.
    area.dmpCut = static_cast<std::size_t>(number);
    return error;
  }
  if (base == "dattail") return AppendByteList(value, area.datTail);
  if (IsOneOf(base, kFileOnlyKeywords)) {
    return Quoted(base) + " belongs to a file; start one with a file line";
  }
  return "unknown keyword " + Quoted(base);
}

std::string ReadLine(std::string_view keyword, std::string_view value, int line,
                     CalendarDay today, BoardPlan& plan) {
  // areafile and areatail are handled before any area is needed, so they may stand anywhere in the
  // description.
  if (keyword == "areafile") {
    // The line number doubles as the mark that a path was given; it is 0 until then.
    if (plan.areaFileLine > 0) return "areafile is given twice";
    if (value.empty()) return "areafile needs a path";
    plan.areaFilePath = std::string(value);
    plan.areaFileLine = line;
    return {};
  }
  if (keyword == "areatail") return AppendByteList(value, plan.areaTail);
  if (keyword == "area") {
    // From here on, lines go to the new area; an earlier one cannot be reopened.
    plan.areas.emplace_back();
    plan.areas.back().line = line;
    return ApplyText('=', value, plan.areas.back().name);
  }
  char op = '=';
  std::string_view base = keyword;
  // The size check keeps a lone '+' or '*' from becoming an empty keyword. "desc+" is split into
  // the base desc and the operator '+'.
  if (base.size() > 1 && (base.back() == '+' || base.back() == '*')) {
    op = base.back();
    base.remove_suffix(1);
  }
  // Comes before the test for an open area, so a misspelled keyword is reported as unknown
  // wherever it stands. `file` is compared with its operator still attached, which makes "file+"
  // unknown too.
  if (!IsOneOf(base, kAreaOnlyKeywords) && !IsOneOf(base, kFileOnlyKeywords) &&
      !IsOneOf(base, kSharedKeywords) && keyword != "file") {
    return "unknown keyword " + Quoted(keyword);
  }
  if (plan.areas.empty()) return Quoted(keyword) + " must follow an area line";
  AreaPlan& area = plan.areas.back();
  if (keyword == "file") {
    area.files.emplace_back();
    area.files.back().line = line;
    return ApplyText('=', value, area.files.back().name);
  }
  // name, desc and poke exist for both areas and files; after the first file line they mean the
  // latest file, so the area's own must come before it.
  if (!area.files.empty()) return ReadFileLine(base, op, value, today, area.files.back());
  return ReadAreaLine(base, op, value, area);
}

}  // namespace

std::string ReadDescription(std::string_view description, CalendarDay today, BoardPlan& plan) {
  // Removes a UTF-8 byte order mark, which would otherwise stick to the first keyword and make it
  // unknown.
  if (description.substr(0, 3) == "\xEF\xBB\xBF") description.remove_prefix(3);
  int lineNumber = 0;
  while (!description.empty()) {
    ++lineNumber;
    const std::size_t end = description.find('\n');
    std::string_view line = description.substr(0, end);
    // Without a final line break, `end` is npos: the line above took all that was left, and this
    // empties the description so that the loop ends.
    description.remove_prefix(end == std::string_view::npos ? description.size() : end + 1);
    // Lets files with CR LF line ends read the same; the CR would otherwise end up in the value.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::string_view value;
    const std::string_view keyword = SplitFirstWord(line, value);
    // Blank lines and comments are skipped but still counted, so reported numbers match the file.
    // A '#' further along a line is part of its value.
    if (keyword.empty() || keyword.front() == '#') continue;
    const std::string error = ReadLine(keyword, value, lineNumber, today, plan);
    if (!error.empty()) return "line " + std::to_string(lineNumber) + ": " + error;
  }
  return {};
}

}  // namespace velkor::board
