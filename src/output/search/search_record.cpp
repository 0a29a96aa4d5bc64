/*
 * Turns one file entry into the JSON array that the search page shows as a result; the script
 * reads its elements by position, so their order is fixed.
 */
#include "output/search/search_record.h"

#include "entries/dos_date.h"
#include "text/cp437.h"
#include "text/format.h"

namespace velkor {

namespace {

void AppendGermanDate(std::string& out, std::uint32_t stamp) {
  const std::optional<CalendarDate> date = CalendarDateOf(PackedDate(stamp));
  // A stamp that gives no date leaves out as it was, and the record then holds "".
  if (!date) return;
  AppendTwoDigits(out, static_cast<unsigned>(date->day));
  out.push_back('.');
  AppendTwoDigits(out, static_cast<unsigned>(date->month));
  out.push_back('.');
  AppendDecimal(out, date->year);
}

}  // namespace

std::string_view SearchRecords::Make(std::uint64_t id, const FileEntry& entry,
                                     std::string_view areaNameUtf8, std::string_view rowAddress) {
  buffer_.Clear();
  writer_.Reset(buffer_);
  writer_.StartArray();
  writer_.Uint64(id);
  writer_.BoardText(entry.record.name, text_);
  writer_.Utf8Text(areaNameUtf8);
  writer_.Uint(entry.record.size);
  text_.clear();
  AppendGermanDate(text_, entry.record.stamp);
  writer_.UnescapedString(text_);
  // A description too long to show whole is shown as its beginning.
  const std::string_view description = entry.description;
  // A code page 437 character is one byte, so the cut never splits one: 2000 bytes are shown
  // whole, 2001 as the first 2000 and the mark.
  writer_.BoardText(description.substr(0, kLongestShownDescription), text_,
                    description.size() > kLongestShownDescription ? "…" : "");
  writer_.Utf8Text(rowAddress);
  writer_.EndArray();
  return std::string_view(buffer_.GetString(), buffer_.GetSize());
}

}  // namespace velkor
