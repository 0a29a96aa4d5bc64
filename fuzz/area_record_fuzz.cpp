// Area records on arbitrary bytes: the decoded texts stay within their
// spans, the selection agrees with a plain model of the prefix rules, the
// database paths follow their rule, and the area file read record by record
// gives the same records as decoding its bytes.

#include <string>

#include "app/read_settings.h"
#include "bbsdata/area_record.h"
#include "bbsdata/area_selection.h"
#include "bbsdata/file_database.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "text/input_file.h"

namespace velkor::fuzz {

namespace {

// A text field's place in a record, from offset up to but not including end. The four spans
// adjoin, each starting where the one before ends.
struct Span {
  std::size_t offset;
  std::size_t end;
};
constexpr Span kName{8, 398};
constexpr Span kDownloadPath{398, 638};
constexpr Span kListPath{638, 718};
constexpr Span kDescription{718, kAreaRecordSize};

// Takes the bytes before the first NUL. A field without a NUL gives its whole span and must not
// run on into the next field.
std::string ModelText(std::string_view record, Span span) {
  std::string text;
  for (std::size_t i = span.offset; i < span.end && record[i] != '\0'; ++i) text.push_back(record[i]);
  return text;
}

// Folds ASCII letters only; bytes above 0x7F, such as code page 437 umlauts, compare exactly.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// An empty prefix matches every name; a prefix longer than the name matches none.
bool ModelBeginsWith(const std::string& name, const std::string& prefix) {
  if (prefix.size() > name.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Folded(prefix[i]) != Folded(name[i])) return false;
  }
  return true;
}

bool ModelAnyPrefix(const std::string& name, const std::vector<std::string>& prefixes) {
  for (const std::string& prefix : prefixes) {
    if (ModelBeginsWith(name, prefix)) return true;
  }
  return false;
}

// An area without a description is out in either mode. In include mode an empty prefix list
// selects nothing; otherwise an empty exclude list selects all the rest.
bool ModelSelected(const AreaRecord& area, const Settings& settings) {
  if (area.description.empty()) return false;
  if (settings.includeMode) return ModelAnyPrefix(area.name, settings.includePrefixes);
  return !ModelAnyPrefix(area.name, settings.excludePrefixes);
}

bool Same(const AreaRecord& a, const AreaRecord& b) {
  return a.name == b.name && a.downloadPath == b.downloadPath && a.listPath == b.listPath &&
         a.description == b.description;
}

void CheckDatabasePath(const AreaRecord& area, std::string_view fileName,
                       std::string_view ending) {
  const std::string path = DatabasePath(area, fileName, ending);
  // A list path of two or more characters takes precedence; with a shorter one the file name is
  // simply appended to the download path.
  if (area.listPath.size() > 1) {
    Check(path.size() >= ending.size() &&
              std::string_view(path).substr(path.size() - ending.size()) == ending,
          "a path from listPath does not end with its ending");
    // What precedes the ending must be an unchanged beginning of listPath.
    // "AREAS/A00001/FILES.BBS" with "DAT" may give "AREAS/A00001/FILES.DAT", where kept is 19 of
    // 22 characters.
    const std::size_t kept = path.size() - ending.size();
    Check(kept <= area.listPath.size() && area.listPath.compare(0, kept, path, 0, kept) == 0,
          "a path from listPath does not begin with listPath");
  } else {
    Check(path == area.downloadPath + std::string(fileName), "a path from downloadPath is wrong");
  }
}

}  // namespace

// Uses the same input twice: first as one record followed by settings lines, then whole as an area
// file, so a long input tests both the selection and reading by index.
int FuzzAreaRecord(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = AsBytes(data, size);

  // The first record, padded with NULs when the input is short; the rest
  // gives the selection lines.
  std::string record(input.substr(0, kAreaRecordSize));
  record.resize(kAreaRecordSize, '\0');
  const std::string_view lines =
      input.size() > kAreaRecordSize ? input.substr(kAreaRecordSize) : std::string_view();

  const AreaRecord area = DecodeAreaRecord(record);
  Check(area.name == ModelText(record, kName), "name decoded wrongly");
  Check(area.downloadPath == ModelText(record, kDownloadPath), "downloadPath decoded wrongly");
  Check(area.listPath == ModelText(record, kListPath), "listPath decoded wrongly");
  Check(area.description == ModelText(record, kDescription), "description decoded wrongly");

  // At least one byte short of a record, however long the input is; such a piece must decode to
  // empty texts rather than to part of a record.
  const AreaRecord cut = DecodeAreaRecord(input.substr(0, kAreaRecordSize - 1));
  Check(cut.name.empty() && cut.description.empty(), "a short record gave texts");

  Settings settings;
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find('\n', start);
    // Each line keeps its '\n', and a last line without one runs to the end: "ab\ncd" gives "ab\n"
    // and "cd". As end always lies past start, the loop finishes.
    end = end == std::string_view::npos ? lines.size() : end + 1;
    ApplySettingsLine(std::string(lines.substr(start, end - start)), settings);
    start = end;
  }
  // The settings come from arbitrary lines, so the model is compared under whatever mode and
  // prefixes those lines produced.
  Check(IsAreaSelected(area, settings) == ModelSelected(area, settings),
        "selection differs from the prefix rules");

  CheckDatabasePath(area, "FILES.DAT", "DAT");
  CheckDatabasePath(area, "FILES.DMP", "DMP");

  // The whole input as an area file.
  const std::filesystem::path path = ScratchFolder() / "area.dat";
  WriteBytes(path, input);
  FileHandle file = OpenInputFile(path.string());
  Check(file != nullptr, "the area file does not open");
  // Without an open file there is nothing to count or read.
  if (!file) return 0;
  const std::uint64_t count = CountAreaRecords(file.get());
  // Rounds down: an input of two and a half records counts as 2, and the partial tail is no
  // record.
  Check(count == input.size() / kAreaRecordSize, "wrong record count");
  // Reused for every record, so text left over from an earlier, longer record would show up as a
  // difference below.
  AreaRecord read;
  for (std::uint64_t index = 0; index < count; ++index) {
    Check(ReadAreaRecord(file.get(), index, read), "a whole record could not be read");
    const AreaRecord expected =
        DecodeAreaRecord(input.substr(index * kAreaRecordSize, kAreaRecordSize));
    Check(Same(read, expected), "a record read from the file differs from its bytes");
  }
  // Index count is the first one past the whole records; it must be refused both at the exact end
  // of the file and when a partial record lies there.
  Check(!ReadAreaRecord(file.get(), count, read), "a record past the end was read");
  return 0;
}

}  // namespace velkor::fuzz

VELKOR_FUZZ_ENTRY_POINT(FuzzAreaRecord)
