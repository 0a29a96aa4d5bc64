#include "output/search/search_record.h"

#include "entries/dos_date.h"
#include "text/cp437.h"
#include "text/format.h"

namespace velkor {

namespace {

void AppendGermanDate(std::string& out, std::uint32_t stamp) {
  const std::optional<CalendarDate> date = CalendarDateOf(PackedDate(stamp));
  if (!date) return;
  AppendTwoDigits(out, static_cast<unsigned>(date->day));
  out.push_back('.');
  AppendTwoDigits(out, static_cast<unsigned>(date->month));
  out.push_back('.');
  AppendDecimal(out, date->year);
}

}  // namespace

// Most texts need no escaping and go into the record whole.
void SearchRecords::BoardText(std::string_view cp437, bool cut) {
  text_.clear();
  bool escape = AppendCp437AsUtf8ForJson(text_, cut ? cp437.substr(0, kLongestShownDescription) : cp437);
  if (cut && cp437.size() > kLongestShownDescription) text_.append("…");
  if (escape) {
    writer_.String(text_.data(), static_cast<rapidjson::SizeType>(text_.size()));
  } else {
    writer_.UnescapedString(text_);
  }
}

void SearchRecords::Utf8Text(std::string_view utf8) {
  if (NeedsJsonEscaping(utf8)) {
    writer_.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
  } else {
    writer_.UnescapedString(utf8);
  }
}

std::string_view SearchRecords::Make(std::uint64_t id, const FileEntry& entry,
                                     std::string_view areaNameUtf8, std::string_view rowAddress) {
  buffer_.Clear();
  writer_.Reset(buffer_);
  writer_.StartArray();
  writer_.Uint64(id);
  BoardText(entry.record.name, false);
  Utf8Text(areaNameUtf8);
  writer_.Uint(entry.record.size);
  text_.clear();
  AppendGermanDate(text_, entry.record.stamp);
  writer_.UnescapedString(text_);
  BoardText(entry.description, true);
  Utf8Text(rowAddress);
  writer_.EndArray();
  return std::string_view(buffer_.GetString(), buffer_.GetSize());
}

}  // namespace velkor
