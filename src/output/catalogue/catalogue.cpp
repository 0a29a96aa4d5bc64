/*
 * Turns the walk's events into one JSON document, written piece by piece. BoardBegins opens the
 * root object and its "areas" array, AreaBegins opens an area and its "files" array, and AreaEnds
 * and BoardEnds close them in reverse, so the calls must come nested in that order. The JSON
 * collects in buffer_, which WriteOut empties into the file. Links are prepared in two stages, per
 * run in links_ and per area in areaLinks_, which Entry then uses for each file.
 */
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
void AppendIsoDate(std::string& text, const CalendarDate& date) {
  AppendDecimal(text, std::int64_t{date.year});
  text.push_back('-');
  AppendTwoDigits(text, static_cast<unsigned>(date.month));
  text.push_back('-');
  AppendTwoDigits(text, static_cast<unsigned>(date.day));
}

std::string IsoDate(const CalendarDate& date) {
  std::string text;
  AppendIsoDate(text, date);
  return text;
}

}  // namespace

Catalogue::Catalogue(const Settings& settings, FileWriter& file)
    : settings_(settings),
      links_(MakeDownloadLinks(settings.weblinks)),
      file_(file),
      json_(buffer_) {}

// Writes only when the buffer holds more than whenAbove bytes: with 65536, exactly 65536 bytes
// stay and 65537 go out. Clearing in mid-document is fine because the writer, not the buffer,
// keeps track of the open objects and arrays.
void Catalogue::WriteOut(std::size_t whenAbove) {
  if (buffer_.GetSize() <= whenAbove) return;
  WriteBytes(file_, std::string_view(buffer_.GetString(), buffer_.GetSize()));
  buffer_.Clear();
}

void Catalogue::BoardText(std::string_view cp437) { json_.BoardText(cp437, utf8_); }

void Catalogue::Utf8Text(std::string_view utf8) { json_.Utf8Text(utf8); }

void Catalogue::Key(std::string_view key) { json_.UnescapedKey(key); }

void Catalogue::BoardBegins(const BoardStart& start) {
  fileCount_ = 0;
  byteTotal_ = 0;
  json_.StartObject();
  Key("format");
  json_.String(kFormat);
  Key("formatVersion");
  json_.Int(kFormatVersion);
  Key("generator");
  Utf8Text("Velkor " + VersionText());
  Key("date");
  Utf8Text(IsoDate(start.today));
  Key("newDays");
  json_.Int(settings_.newDays);
  Key("xferRates");
  json_.StartArray();
  for (const std::uint16_t rate : settings_.xferRates) json_.Uint(rate);
  json_.EndArray();
  Key("areas");
  json_.StartArray();
}

void Catalogue::AreaBegins(const AreaRecord& area, const AreaStart& start) {
  area_ = &area;
  // areaLinks_ keeps a pointer to links_, so links_ must stay in place while the area is written.
  areaLinks_ = MakeAreaDownloadLinks(
      links_, start.downloadPath, start.folderFound ? PathBytes::kOnDisk : PathBytes::kBoard);
  urlStartEscaped_ = NeedsJsonEscaping(areaLinks_.urlStart);
  json_.StartObject();
  Key("name");
  BoardText(area.name);
  Key("description");
  BoardText(area.description);
  Key("downloadPath");
  BoardText(area.downloadPath);
  Key("files");
  json_.StartArray();
}

void Catalogue::Entry(const FileEntry& entry, const EntryFacts& facts) {
  const FileRecord& record = entry.record;
  const FileAge& age = facts.age;
  json_.StartObject();
  Key("name");
  BoardText(record.name);
  Key("size");
  json_.Uint(record.size);
  Key("date");
  // The packed value is also written as "dosDate", so a stamp that gives no calendar date has null
  // for "date" but keeps its raw number.
  const std::uint16_t packed = PackedDate(record.stamp);
  if (const std::optional<CalendarDate> date = CalendarDateOf(packed)) {
    utf8_.clear();
    AppendIsoDate(utf8_, *date);
    json_.UnescapedString(utf8_);
  } else {
    json_.Null();
  }
  Key("dosDate");
  json_.Uint(packed);
  Key("marker");
  json_.UnescapedString(age.marker == ' ' ? std::string_view() : std::string_view(&age.marker, 1));
  Key("new");
  json_.Bool(age.isNew);
  Key("description");
  BoardText(entry.description);
  Key("transferSeconds");
  json_.StartArray();
  // One element per rate, in the order of "xferRates", so readers can pair them by position. A
  // rate of 0 puts null in its place instead of shortening the array.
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
    utf8_.clear();
    // The address is built before the key is written, since a key without a value would break the
    // JSON; a file without a link has no "url" at all.
    if (linkName && AppendDownloadUrl(utf8_, areaLinks_, *linkName)) {
      Key("url");
      // The names are percent-encoded, so only a start of the area's own
      // may need escaping.
      if (urlStartEscaped_ || areaLinks_.kind == AreaDownloadLinks::Kind::kPerFile) {
        Utf8Text(utf8_);
      } else {
        json_.UnescapedString(utf8_);
      }
    }
  }
  json_.EndObject();
  WriteOut(kStaged);
}

void Catalogue::AreaEnds(const AreaRecord&, const AreaEnd& end) {
  json_.EndArray();
  Key("fileCount");
  json_.Uint64(end.fileCount);
  Key("bytes");
  json_.Uint64(end.byteTotal);
  Key("complete");
  json_.Bool(end.complete);
  json_.EndObject();
  fileCount_ += end.fileCount;
  byteTotal_ += end.byteTotal;
  area_ = nullptr;
}

void Catalogue::BoardEnds() {
  json_.EndArray();
  Key("fileCount");
  json_.Uint64(fileCount_);
  Key("bytes");
  json_.Uint64(byteTotal_);
  json_.EndObject();
  // A limit of 0 sends out whatever is left. The newline goes straight to the file, so it must
  // follow this call or it would land inside the document.
  WriteOut(0);
  WriteBytes(file_, "\n");
}

}  // namespace velkor
