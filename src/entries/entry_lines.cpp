#include "entries/entry_lines.h"

#include <string_view>

#include "entries/transfer_note.h"
#include "entries/wrapping.h"
#include "text/format.h"

namespace velkor {

namespace {

// Name, size and date take 32 columns before the description in every list.
constexpr std::string_view kContinuationIndent = "                                ";

void WriteLine(TextWriter& list, std::string_view prefix, std::string_view text) {
  Write(list, prefix);
  Write(list, text);
  Write(list, "\n");
}

}  // namespace

void WriteEntryLines(FileEntry& entry, const FileAge& age,
                     const std::vector<std::uint16_t>& xferRates, TextWriter& mainList,
                     TextWriter* newList, std::uint64_t& areaByteTotal) {
  areaByteTotal += entry.record.size;
  if (!xferRates.empty()) AppendTransferNote(entry.description, entry.record.size, xferRates);

  // "%-12s %8u %02u.%02u.%02u" then the marker and a blank, or two blanks.
  thread_local std::string mainPrefix;
  thread_local std::string newPrefix;
  mainPrefix.clear();
  AppendLeftAligned(mainPrefix, entry.record.name, 12);
  mainPrefix.push_back(' ');
  AppendDecimalRight(mainPrefix, std::uint64_t{entry.record.size}, 8);
  mainPrefix.push_back(' ');
  AppendTwoDigits(mainPrefix, age.day);
  mainPrefix.push_back('.');
  AppendTwoDigits(mainPrefix, age.month);
  mainPrefix.push_back('.');
  AppendTwoDigits(mainPrefix, age.year2);
  const bool toNewList = newList != nullptr && age.isNew;
  if (toNewList) {
    newPrefix.assign(mainPrefix);
    newPrefix.append("  ");
  }
  mainPrefix.push_back(age.marker);
  mainPrefix.push_back(' ');

  std::string_view rest = entry.description;
  for (int level = 0; level < kMaxEntryLines; ++level) {
    const bool last = rest.size() < kPieceWidth;
    std::string_view text = rest;
    if (!last) {
      Cut cut = CutPiece(rest);
      text = cut.piece;
      rest = cut.rest;
    }
    WriteLine(mainList, level == 0 ? std::string_view(mainPrefix) : kContinuationIndent, text);
    if (toNewList) {
      WriteLine(*newList, level == 0 ? std::string_view(newPrefix) : kContinuationIndent, text);
    }
    if (last) break;
  }
}

}  // namespace velkor
