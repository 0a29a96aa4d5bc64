#include "output/search/search_record.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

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

void WriteString(rapidjson::Writer<rapidjson::StringBuffer>& writer, std::string_view text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

void AppendSearchRecord(std::string& out, std::uint64_t id, const FileEntry& entry,
                        std::string_view areaNameUtf8, std::string_view rowAddress) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  std::string text;
  writer.StartArray();
  writer.Uint64(id);
  AppendCp437AsUtf8(text, entry.record.name, ControlBytes::kAsControls);
  WriteString(writer, text);
  WriteString(writer, areaNameUtf8);
  writer.Uint(entry.record.size);
  text.clear();
  AppendGermanDate(text, entry.record.stamp);
  WriteString(writer, text);
  text.clear();
  const std::string_view description = entry.description;
  AppendCp437AsUtf8(text, description.substr(0, kLongestShownDescription), ControlBytes::kAsControls);
  if (description.size() > kLongestShownDescription) text.append("…");
  WriteString(writer, text);
  WriteString(writer, rowAddress);
  writer.EndArray();
  out.append(buffer.GetString(), buffer.GetSize());
}

}  // namespace velkor
