#include "entries/entry_lines.h"

#include <cstring>
#include <string_view>

#include "entries/wrapping.h"
#include "text/decimal_digits.h"
#include "text/format.h"
#include "text/text_helpers.h"

namespace velkor {

namespace {

// Name, size and date take 32 columns before the description in every list.
constexpr std::string_view kContinuationIndent = "                                ";

// The longest entry: a 28-character name, a 10-digit size and the date make
// a prefix of 50; then 11 lines of at most 47 characters, 10 of them
// indented, each with CR LF.
constexpr std::size_t kLongestEntry = 50 + 11 * (47 + 2) + 10 * 32;

// "%-12s %8u %02u.%02u.%02u%c " for the main list. The new-files list has a
// blank in place of the marker, so both lists share every other byte.
std::size_t AppendEntryPrefix(std::string& out, const FileEntry& entry, const FileAge& age) {
  AppendLeftAligned(out, entry.record.name, 12);
  out.push_back(' ');
  AppendDecimalRight(out, std::uint64_t{entry.record.size}, 8);
  out.push_back(' ');
  AppendTwoDigits(out, age.day);
  out.push_back('.');
  AppendTwoDigits(out, age.month);
  out.push_back('.');
  AppendTwoDigits(out, age.year2);
  const std::size_t markerAt = out.size();
  out.push_back(age.marker);
  out.push_back(' ');
  return markerAt;
}

// The general way, for texts that hold a line end of their own, which the
// list turns into CR LF like every other: the lines are put together and
// written through the converting writer.
void WriteEntryWithLineEnds(const FileEntry& entry, const FileAge& age,
                            std::string_view description, TextWriter& mainList,
                            TextWriter* newList) {
  thread_local std::string lines;
  lines.clear();
  const std::size_t markerAt = AppendEntryPrefix(lines, entry, age);
  std::string_view rest = description;
  for (int level = 0; level < kMaxEntryLines; ++level) {
    if (level > 0) lines.append(kContinuationIndent);
    const bool last = rest.size() < kPieceWidth;
    if (last) {
      lines.append(rest);
    } else {
      const Cut cut = CutPiece(rest);
      lines.append(cut.piece);
      rest = cut.rest;
    }
    lines.push_back('\n');
    if (last) break;
  }
  Write(mainList, lines);
  if (newList != nullptr && age.isNew) {
    lines[markerAt] = ' ';
    Write(*newList, lines);
  }
}

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* PutLineEnd(char* out) {
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

// A piece is copied as a fixed 48 bytes, which the compiler turns into a few
// moves instead of a call, and the end is then set back to the piece's real
// length. The text and the list's buffer both have room for the overrun.
constexpr std::size_t kPieceCopy = 48;
constexpr std::size_t kOverrun = 64;

char* PutPiece(char* out, const char* piece, std::size_t length) {
  std::memcpy(out, piece, kPieceCopy);
  return out + length;
}

// The usual way: straight into the list's buffer, CR LF written as it goes,
// then the same bytes copied to the new-files list with a blank for the
// marker. `text` has kOverrun readable bytes behind its end.
void WriteEntryDirectly(const FileEntry& entry, const FileAge& age, std::string_view text,
                        TextWriter& mainList, TextWriter* newList) {
  char* const start = ReserveBytes(mainList.file, kLongestEntry + kOverrun);
  char* out = Put(start, entry.record.name);
  if (entry.record.name.size() < 12) {
    out = Put(out, kContinuationIndent.substr(0, 12 - entry.record.name.size()));
  }
  *out++ = ' ';
  out = PutDecimalRight(out, entry.record.size, 8);
  *out++ = ' ';
  out = PutTwoDigits(out, age.day);
  *out++ = '.';
  out = PutTwoDigits(out, age.month);
  *out++ = '.';
  out = PutTwoDigits(out, age.year2);
  char* const marker = out;
  *out++ = age.marker;
  *out++ = ' ';

  // Cut as CutPiece does; whitespace after a cut is dropped.
  const char* rest = text.data();
  std::size_t left = text.size();
  for (int level = 0; level < kMaxEntryLines; ++level) {
    if (level > 0) out = Put(out, kContinuationIndent);
    if (left < kPieceWidth) {
      out = PutLineEnd(PutPiece(out, rest, left));
      break;
    }
    const std::size_t cut = CutLength(rest);
    out = PutLineEnd(PutPiece(out, rest, cut));
    rest += cut;
    left -= cut;
    while (left > 0 && IsWhitespaceByte(*rest)) {
      ++rest;
      --left;
    }
  }
  const auto length = static_cast<std::size_t>(out - start);
  CommitBytes(mainList.file, length);

  if (newList != nullptr && age.isNew) {
    char* copy = ReserveBytes(newList->file, length);
    std::memcpy(copy, start, length);
    copy[marker - start] = ' ';
    CommitBytes(newList->file, length);
  }
}

bool HasLineEnd(std::string_view text) {
  return std::memchr(text.data(), '\n', text.size()) != nullptr;
}

}  // namespace

EntryWriter MakeEntryWriter(const std::vector<std::uint16_t>& xferRates) {
  EntryWriter writer;
  for (std::uint16_t rate : xferRates) writer.rates.push_back(MakeTransferRate(rate));
  writer.longestNote = writer.rates.empty() ? 0 : LongestTransferNote(writer.rates);
  return writer;
}

void WriteEntry(EntryWriter& writer, const FileEntry& entry, const FileAge& age,
                TextWriter& mainList, TextWriter* newList) {
  // The description stays as read; it and its note go to a copy beside it,
  // with room behind for the piece copies to run over.
  const std::string& description = entry.description;
  const std::size_t room = description.size() + writer.longestNote + kOverrun;
  if (writer.annotated.size() < room) writer.annotated.resize(room + room / 2);
  char* const text = writer.annotated.data();
  char* end = Put(text, description);
  if (!writer.rates.empty()) end = PutTransferNote(end, entry.record.size, writer.rates);
  const std::string_view annotated(text, static_cast<std::size_t>(end - text));

  if (HasLineEnd(description) || HasLineEnd(entry.record.name)) {
    WriteEntryWithLineEnds(entry, age, annotated, mainList, newList);
  } else {
    WriteEntryDirectly(entry, age, annotated, mainList, newList);
  }
}

void WriteEntryLines(const FileEntry& entry, const FileAge& age,
                     const std::vector<std::uint16_t>& xferRates, TextWriter& mainList,
                     TextWriter* newList, std::uint64_t& areaByteTotal) {
  areaByteTotal += entry.record.size;
  EntryWriter writer = MakeEntryWriter(xferRates);
  WriteEntry(writer, entry, age, mainList, newList);
}

}  // namespace velkor
