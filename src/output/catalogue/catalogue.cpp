#include "output/catalogue/catalogue.h"

#include <optional>

#include "entries/dos_date.h"
#include "entries/transfer_note.h"
#include "entries/weblink.h"
#include "text/cp437.h"
#include "text/format.h"
#include "text/version.h"

namespace velkor {

namespace {

constexpr char kFormat[] = "velkor-katalog";
constexpr int kFormatVersion = 1;
constexpr std::size_t kStaged = 64 * 1024;

// "YYYY-MM-DD"; the years here are 1970 and later, and past 9999 keep all
// their digits.
std::string IsoDate(const CalendarDate& date) {
  std::string text;
  AppendDecimal(text, std::int64_t{date.year});
  text.push_back('-');
  AppendTwoDigits(text, static_cast<unsigned>(date.month));
  text.push_back('-');
  AppendTwoDigits(text, static_cast<unsigned>(date.day));
  return text;
}

}  // namespace

Catalogue::Catalogue(const Settings& settings, FileWriter& file)
    : settings_(settings),
      links_(MakeDownloadLinks(settings.weblinks)),
      file_(file),
      json_(buffer_) {}

void Catalogue::WriteOut(std::size_t whenAbove) {
  if (buffer_.GetSize() <= whenAbove) return;
  WriteBytes(file_, std::string_view(buffer_.GetString(), buffer_.GetSize()));
  buffer_.Clear();
}

void Catalogue::BoardText(std::string_view cp437) {
  utf8_.clear();
  AppendCp437AsUtf8(utf8_, cp437, ControlBytes::kAsControls);
  Utf8Text(utf8_);
}

void Catalogue::Utf8Text(std::string_view utf8) {
  json_.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

void Catalogue::BoardBegins(const BoardStart& start) {
  fileCount_ = 0;
  byteTotal_ = 0;
  json_.StartObject();
  json_.Key("format");
  json_.String(kFormat);
  json_.Key("formatVersion");
  json_.Int(kFormatVersion);
  json_.Key("generator");
  Utf8Text("Velkor " + VersionText());
  json_.Key("date");
  Utf8Text(IsoDate(start.today));
  json_.Key("newDays");
  json_.Int(settings_.newDays);
  json_.Key("xferRates");
  json_.StartArray();
  for (const std::uint16_t rate : settings_.xferRates) json_.Uint(rate);
  json_.EndArray();
  json_.Key("areas");
  json_.StartArray();
}

void Catalogue::AreaBegins(const AreaRecord& area, const AreaStart& start) {
  area_ = &area;
  linkPath_ = start.downloadPath;
  json_.StartObject();
  json_.Key("name");
  BoardText(area.name);
  json_.Key("description");
  BoardText(area.description);
  json_.Key("downloadPath");
  BoardText(area.downloadPath);
  json_.Key("files");
  json_.StartArray();
}

void Catalogue::Entry(const FileEntry& entry, const EntryFacts& facts) {
  const FileRecord& record = entry.record;
  const FileAge& age = facts.age;
  json_.StartObject();
  json_.Key("name");
  BoardText(record.name);
  json_.Key("size");
  json_.Uint(record.size);
  json_.Key("date");
  const std::uint16_t packed = PackedDate(record.stamp);
  if (const std::optional<CalendarDate> date = CalendarDateOf(packed)) {
    Utf8Text(IsoDate(*date));
  } else {
    json_.Null();
  }
  json_.Key("dosDate");
  json_.Uint(packed);
  json_.Key("marker");
  Utf8Text(age.marker == ' ' ? std::string_view() : std::string_view(&age.marker, 1));
  json_.Key("new");
  json_.Bool(age.isNew);
  json_.Key("description");
  BoardText(entry.description);
  json_.Key("transferSeconds");
  json_.StartArray();
  for (const std::uint16_t rate : settings_.xferRates) {
    if (const std::optional<std::int32_t> seconds = TransferSeconds(record.size, rate)) {
      json_.Int(*seconds);
    } else {
      json_.Null();
    }
  }
  json_.EndArray();
  if (!links_.usable.empty()) {
    const std::optional<std::string_view> linkName = LinkName(entry, facts);
    if (std::optional<std::string> url =
            linkName ? DownloadUrl(links_, linkPath_, *linkName) : std::nullopt) {
      json_.Key("url");
      Utf8Text(*url);
    }
  }
  json_.EndObject();
  WriteOut(kStaged);
}

void Catalogue::AreaEnds(const AreaRecord&, const AreaEnd& end) {
  json_.EndArray();
  json_.Key("fileCount");
  json_.Uint64(end.fileCount);
  json_.Key("bytes");
  json_.Uint64(end.byteTotal);
  json_.Key("complete");
  json_.Bool(end.complete);
  json_.EndObject();
  fileCount_ += end.fileCount;
  byteTotal_ += end.byteTotal;
  area_ = nullptr;
}

void Catalogue::BoardEnds() {
  json_.EndArray();
  json_.Key("fileCount");
  json_.Uint64(fileCount_);
  json_.Key("bytes");
  json_.Uint64(byteTotal_);
  json_.EndObject();
  WriteOut(0);
  WriteBytes(file_, "\n");
}

}  // namespace velkor
