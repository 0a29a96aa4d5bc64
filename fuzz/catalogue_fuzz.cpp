// A run with the catalogue over a small board made from the input, checked
// against the text lists of the same run. The input is cut at the section
// marks into: the run's options, the area file, and then FILES.DAT and
// FILES.DMP of the first, second, ... area record. Every download path is
// moved below the board folder (slashes replaced, list paths cleared), so
// the run reads and writes nothing outside the scratch folder.
//
// The catalogue must parse with RapidJSON's reader, have exactly the keys of
// its layout in their order, and agree with the lists: its areas and files,
// turned back into code page 437 records and handed to a fresh text-lists
// rendering, give the run's main list and new-files list byte for byte. Its
// own fields (dates, markers, transfer times, download addresses, totals,
// completeness) are checked against plain models of their rules.

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/read_settings.h"
#include "app/run.h"
#include "bbsdata/area_record.h"
#include "bbsdata/file_database.h"
#include "entries/calendar_date.h"
#include "entries/day_number.h"
#include "entries/transfer_note.h"
#include "entries/weblink.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "output/lists/text_lists.h"
#include "text/cp437.h"
#include "text/text_writer.h"
#include "text/version.h"

namespace velkor::fuzz {

namespace {

constexpr std::size_t kMostAreas = 8;
constexpr std::size_t kDownloadPathAt = 398;
constexpr std::size_t kDownloadPathEnd = 638;
constexpr std::size_t kListPathEnd = 718;
constexpr std::uint64_t kEpoch1980 = 315532800;  // 1980-01-01 00:00:00 UTC

enum Flag : std::uint8_t {
  kNewList = 1,
  kWeblink = 2,
};

using Value = rapidjson::Value;

std::string LineSafe(std::string_view text) {
  std::string safe;
  for (char c : text) {
    if (static_cast<unsigned char>(c) > ' ' && c != '\x1A') safe.push_back(c);
  }
  return safe;
}

// The download path below `board`, as one name; the list path cleared, so
// that FILES.DAT and FILES.DMP follow the download path.
void PlaceArea(std::string& record, const std::string& board) {
  const std::string_view field(record.data() + kDownloadPathAt, kDownloadPathEnd - kDownloadPathAt);
  std::string moved(field.substr(0, field.find('\0')));
  std::replace(moved.begin(), moved.end(), '/', '_');
  moved = board + "/" + moved;
  moved.resize(std::min(moved.size(), kDownloadPathEnd - kDownloadPathAt - 1));
  std::fill(record.begin() + kDownloadPathAt, record.begin() + kListPathEnd, '\0');
  std::copy(moved.begin(), moved.end(), record.begin() + kDownloadPathAt);
}

void WriteIfPossible(const std::string& path, std::string_view bytes) {
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
}

std::string IsoDate(long long year, unsigned month, unsigned day) {
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u", year, month, day);
  return text;
}

// The packed date as "YYYY-MM-DD", or empty when the calendar has no such day.
std::string ModelDate(std::uint16_t packed) {
  using namespace std::chrono;
  const unsigned dayField = packed & 31u;
  const unsigned monthField = (packed >> 5) & 15u;
  const int yearValue = 1980 + (packed >> 9);
  const year_month_day date{year{yearValue}, month{monthField}, day{dayField}};
  return date.ok() ? IsoDate(yearValue, monthField, dayField) : std::string();
}

bool HasKeys(const Value& object, const std::vector<const char*>& keys) {
  if (!object.IsObject() || object.MemberCount() != keys.size()) return false;
  std::size_t index = 0;
  for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member, ++index) {
    if (std::string_view(member->name.GetString(), member->name.GetStringLength()) != keys[index]) {
      return false;
    }
  }
  return true;
}

// A string of the catalogue back in code page 437.
std::string BoardText(const Value& value) {
  if (!value.IsString()) {
    Fail("a text of the catalogue is no string");
    return {};
  }
  const std::optional<std::string> bytes =
      Utf8ToCp437(std::string_view(value.GetString(), value.GetStringLength()));
  Check(bytes.has_value(), "a text of the catalogue is no code page 437");
  return bytes.value_or("");
}

std::string StringOf(const Value& value) {
  return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : "(no string)";
}

struct Totals {
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;
};

char FoldedModel(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool SameWithoutCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldedModel(x) == FoldedModel(y);
         });
}

// The entry of `folder` for one part of a board's name, in the order the
// folder lists them: the same bytes, else the first equal without regard to
// case; then the same for the part's UTF-8 form. As code page 437 bytes.
std::optional<std::string> ModelEntry(const std::filesystem::path& folder, const std::string& part) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::string utf8;
  AppendCp437AsUtf8(utf8, part, ControlBytes::kAsControls);
  for (const std::string& wanted : {part, utf8}) {
    if (std::find(names.begin(), names.end(), wanted) != names.end()) {
      return wanted == part ? wanted : Utf8ToCp437(wanted);
    }
    for (const std::string& name : names) {
      if (SameWithoutCase(name, wanted)) return wanted == part ? name : Utf8ToCp437(name);
    }
  }
  return std::nullopt;
}

// The download address of a file: from the board's name while its area's
// folder is not on disk; from its name in the case on disk when it is, and
// none when the file is not there.
std::optional<std::string> ModelUrl(const std::string& downloadPath, const std::string& name,
                                    const Settings& settings) {
  std::error_code error;
  if (downloadPath.empty() || !std::filesystem::is_directory(downloadPath, error) ||
      !IsLinkableName(name)) {
    return FileUrl(downloadPath, name, settings.weblinks);
  }
  std::filesystem::path folder = downloadPath;
  std::string onDisk;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '\\' && name[i] != '/') continue;
    const std::optional<std::string> entry = ModelEntry(folder, name.substr(start, i - start));
    if (!entry) return std::nullopt;
    onDisk += *entry;
    if (i < name.size()) onDisk.push_back(name[i]);
    std::string utf8;
    AppendCp437AsUtf8(utf8, *entry, ControlBytes::kAsControls);
    folder /= std::filesystem::exists(folder / *entry, error) ? *entry : utf8;
    start = i + 1;
  }
  return FileUrl(downloadPath, onDisk, settings.weblinks);
}

// Checks one file against the models and hands it to the oracle lists.
void CheckFile(const Value& file, const AreaRecord& area, const Settings& settings,
               const AgeThresholds& thresholds, TextLists& lists, std::uint64_t& areaBytes) {
  const bool withUrl = file.IsObject() && file.HasMember("url");
  std::vector<const char*> keys = {"name", "size", "date", "dosDate", "marker", "new",
                                   "description", "transferSeconds"};
  if (withUrl) keys.push_back("url");
  if (!HasKeys(file, keys) || !file["size"].IsUint() || !file["dosDate"].IsUint() ||
      file["dosDate"].GetUint() > 0xFFFF || !file["new"].IsBool() ||
      !file["transferSeconds"].IsArray()) {
    Fail("a file of the catalogue has other keys or types");
    return;
  }
  FileEntry entry;
  entry.record.name = BoardText(file["name"]);
  entry.record.size = file["size"].GetUint();
  entry.record.stamp = file["dosDate"].GetUint() << 16;
  entry.description = BoardText(file["description"]);
  areaBytes += entry.record.size;

  const std::string date = ModelDate(static_cast<std::uint16_t>(file["dosDate"].GetUint()));
  Check(date.empty() ? file["date"].IsNull() : StringOf(file["date"]) == date,
        "a file's date is not its packed date");
  const FileAge age = ClassifyFile(entry.record.stamp, thresholds);
  Check(StringOf(file["marker"]) == (age.marker == ' ' ? "" : std::string(1, age.marker)),
        "a file's marker is not the list's");
  Check(file["new"].GetBool() == age.isNew, "a file's new-files judgement is not the list's");

  const Value& seconds = file["transferSeconds"];
  if (seconds.Size() != settings.xferRates.size()) {
    Fail("a file has not one transfer time per rate");
  } else {
    for (rapidjson::SizeType i = 0; i < seconds.Size(); ++i) {
      const std::optional<std::int32_t> expected =
          TransferSeconds(entry.record.size, settings.xferRates[i]);
      Check(expected ? seconds[i].IsInt() && seconds[i].GetInt() == *expected : seconds[i].IsNull(),
            "a transfer time is not the list's");
    }
  }
  const std::optional<std::string> url = ModelUrl(area.downloadPath, entry.record.name, settings);
  Check(url.has_value() == withUrl && (!url || StringOf(file["url"]) == *url),
        "a file's download address is not its Weblink's");

  lists.Entry(entry, EntryFacts{age});
}

// Checks one area and hands it, file by file, to the oracle lists. An area
// is incomplete when the console said its FILES.DMP ended early (its
// FILES.DAT cannot shrink here).
void CheckArea(const Value& area, const Settings& settings, const AgeThresholds& thresholds,
               std::string_view console, TextLists& lists, Totals& totals) {
  if (!HasKeys(area, {"name", "description", "downloadPath", "files", "fileCount", "bytes",
                      "complete"}) ||
      !area["files"].IsArray() || !area["fileCount"].IsUint64() || !area["bytes"].IsUint64() ||
      !area["complete"].IsBool()) {
    Fail("an area of the catalogue has other keys or types");
    return;
  }
  AreaRecord record;
  record.name = BoardText(area["name"]);
  record.description = BoardText(area["description"]);
  record.downloadPath = BoardText(area["downloadPath"]);
  const Value& files = area["files"];
  lists.AreaBegins(record, AreaStart{files.Size(), record.downloadPath});
  std::uint64_t bytes = 0;
  for (const Value& file : files.GetArray()) {
    CheckFile(file, record, settings, thresholds, lists, bytes);
  }
  Check(area["fileCount"].GetUint64() == files.Size(), "an area's file count is not its files");
  Check(area["bytes"].GetUint64() == bytes, "an area's bytes are not the sum of its sizes");
  const std::string shortDmp = "\n" + record.downloadPath + "FILES.DMP ist unvollstaendig! \n";
  Check(area["complete"].GetBool() == (console.find(shortDmp) == std::string_view::npos),
        "an area's completeness is not what the console says");
  lists.AreaEnds(record, AreaEnd{files.Size(), bytes, area["complete"].GetBool()});
  totals.files += files.Size();
  totals.bytes += bytes;
}

}  // namespace

int FuzzCatalogue(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> sections = SplitSections(AsBytes(data, size));
  const std::filesystem::path folder = FreshFolder("catalogue");
  const std::string board = (folder / "b").string();
  std::filesystem::create_directory(board);

  ByteTaker options{sections[0]};
  const std::uint8_t flags = options.Byte();
  const std::string epoch = std::to_string(kEpoch1980 + std::uint64_t{options.Word()} * 86400);
  const auto newDays = static_cast<std::int32_t>(options.Long());
  const std::string configPath = (folder / "V.CFG").string();
  const std::string mainList = (folder / "L.TXT").string();
  const std::string newList = (folder / "N.TXT").string();
  const std::string cataloguePath = (folder / "K.JSON").string();
  std::string config = "AreaDat " + (folder / "AREA.DAT").string() + "\nFlistname " + mainList +
                       "\nJsonListe " + cataloguePath + "\n";
  if (flags & kNewList) config += "NeuFlistname " + newList + "\n";
  config += "NeuTage " + std::to_string(newDays) + "\n";
  for (int rates = options.Byte() % 10; rates > 0; --rates) {
    config += "Xfer " + std::to_string(options.Word()) + "\n";
  }
  if (flags & kWeblink) {
    const std::string prefix = LineSafe(options.Take(options.Byte() % 8));
    const std::string url = LineSafe(options.Take(options.Byte() % 8));
    config += "Weblink " + board + "/" + prefix + " https://h.example/" + url + "\n";
  }
  WriteIfPossible(configPath, config);

  const std::string_view areaBytes = sections.size() > 1 ? sections[1] : std::string_view();
  std::string areaFile(areaBytes.substr(0, kMostAreas * kAreaRecordSize));
  const std::size_t records = areaFile.size() / kAreaRecordSize;
  for (std::size_t index = 0; index < records; ++index) {
    std::string record = areaFile.substr(index * kAreaRecordSize, kAreaRecordSize);
    PlaceArea(record, board);
    areaFile.replace(index * kAreaRecordSize, kAreaRecordSize, record);
    const AreaRecord area = DecodeAreaRecord(record);
    if (2 + 2 * index < sections.size()) {
      WriteIfPossible(DatabasePath(area, "FILES.DAT", "DAT"), sections[2 + 2 * index]);
    }
    if (3 + 2 * index < sections.size()) {
      WriteIfPossible(DatabasePath(area, "FILES.DMP", "DMP"), sections[3 + 2 * index]);
    }
  }
  WriteIfPossible((folder / "AREA.DAT").string(), areaFile);

  std::ostringstream console;
  const char* argv[] = {"velkor", configPath.c_str(), nullptr};
  const int status = Run(2, argv, console, RunEnvironment{epoch.c_str()});
  const std::string said = console.str();
  if (std::getenv("VELKOR_FUZZ_VERBOSE") != nullptr) {
    std::fprintf(stderr, "%s\n%s", config.c_str(), said.c_str());
  }
  if (status != 0 || said.size() < 19 || said.substr(said.size() - 19) != "\nThat's all folks!\n") {
    Fail("the run did not complete: " + Quoted(said));
    return 0;
  }

  const std::string catalogue = ReadBytes(cataloguePath);
  Check(!catalogue.empty() && catalogue.back() == '\n', "the catalogue does not end with a line end");
  rapidjson::Document document;
  document.Parse<rapidjson::kParseValidateEncodingFlag>(catalogue.c_str(), catalogue.size());
  if (document.HasParseError()) {
    Fail("the catalogue is no JSON: " + Quoted(catalogue.substr(0, 200)));
    return 0;
  }
  if (!HasKeys(document, {"format", "formatVersion", "generator", "date", "newDays", "xferRates",
                          "areas", "fileCount", "bytes"}) ||
      !document["areas"].IsArray() || !document["xferRates"].IsArray() ||
      !document["newDays"].IsInt() || !document["fileCount"].IsUint64() ||
      !document["bytes"].IsUint64()) {
    Fail("the catalogue has other keys or types");
    return 0;
  }

  const std::optional<Settings> settings = ReadSettings(configPath);
  const std::optional<CalendarDate> today = DateFromEpochText(epoch.c_str());
  if (!settings || !today) {
    Fail("the configuration or the date went away");
    return 0;
  }
  Check(StringOf(document["format"]) == "velkor-katalog", "the format is not named");
  Check(document["formatVersion"].IsInt() && document["formatVersion"].GetInt() == 1,
        "the format version is not 1");
  Check(StringOf(document["generator"]) == "Velkor " + VersionText(), "the generator is not named");
  Check(StringOf(document["date"]) ==
            IsoDate(static_cast<long long>(today->year), static_cast<unsigned>(today->month),
                    static_cast<unsigned>(today->day)),
        "the date is not the run's today");
  Check(document["newDays"].GetInt() == settings->newDays, "newDays is not NeuTage");
  const Value& rates = document["xferRates"];
  bool sameRates = rates.Size() == settings->xferRates.size();
  for (rapidjson::SizeType i = 0; sameRates && i < rates.Size(); ++i) {
    sameRates = rates[i].IsUint() && rates[i].GetUint() == settings->xferRates[i];
  }
  Check(sameRates, "xferRates are not the Xfer lines");

  // The oracle: the text lists again, from what the catalogue says.
  TextWriter oracleMain;
  TextWriter oracleNew;
  const bool withNewList = (flags & kNewList) != 0;
  if (!CreateTextWriter(oracleMain, (folder / "L2.TXT").string()) ||
      (withNewList && !CreateTextWriter(oracleNew, (folder / "N2.TXT").string()))) {
    Fail("cannot write the oracle lists");
    return 0;
  }
  TextLists lists(*settings, oracleMain, withNewList ? &oracleNew : nullptr);
  const AgeThresholds thresholds = ComputeAgeThresholds(settings->newDays, *today);
  Totals totals;
  lists.BoardBegins(BoardStart{*today});
  for (const Value& area : document["areas"].GetArray()) {
    CheckArea(area, *settings, thresholds, said, lists, totals);
  }
  lists.BoardEnds();
  Check(CloseTextWriter(oracleMain) && (!withNewList || CloseTextWriter(oracleNew)),
        "cannot close the oracle lists");

  Check(document["fileCount"].GetUint64() == totals.files, "the board's file count is not the areas'");
  Check(document["bytes"].GetUint64() == totals.bytes, "the board's bytes are not the areas'");
  Check(ReadBytes(folder / "L2.TXT") == ReadBytes(mainList),
        "the main list is not what the catalogue says");
  if (withNewList) {
    Check(ReadBytes(folder / "N2.TXT") == ReadBytes(newList),
          "the new-files list is not what the catalogue says");
  }
  return 0;
}

}  // namespace velkor::fuzz

VELKOR_FUZZ_ENTRY_POINT(FuzzCatalogue)
