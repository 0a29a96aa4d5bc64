#include "entries/entry_lines.h"

#include <string_view>

#include "entries/transfer_note.h"
#include "entries/wrapping.h"
#include "text/format.h"

namespace velkor {

namespace {

// Name, size and date take 32 columns before the description in every list.
constexpr std::string_view kContinuationIndent = "                                ";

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

}  // namespace

void WriteEntryLines(const FileEntry& entry, const FileAge& age,
                     const std::vector<std::uint16_t>& xferRates, TextWriter& mainList,
                     TextWriter* newList, std::uint64_t& areaByteTotal) {
  areaByteTotal += entry.record.size;
  // The description stays as read; the note goes to a copy beside it.
  thread_local std::string annotated;
  std::string_view description = entry.description;
  if (!xferRates.empty()) {
    annotated.assign(entry.description);
    AppendTransferNote(annotated, entry.record.size, xferRates);
    description = annotated;
  }

  // The whole entry is put together once and written in one piece per list.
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

}  // namespace velkor
