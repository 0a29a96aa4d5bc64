// One file entry on arbitrary bytes: size, stamp, today's date, the new-files
// list switch, the rates, the name and the description come from the input.
// The lines written must be exactly those of a plain model of the entry
// layout and the wrapping rule, in both lists.

#include <cmath>
#include <cstdio>
#include <string>

#include "entries/entry_lines.h"
#include "entries/transfer_note.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace velkor::fuzz {

namespace {

constexpr std::size_t kWidth = 47;
constexpr int kLines = 11;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Each round takes one piece off the front; text left after 11 rounds is dropped. A rest of 46
// characters or fewer is the last piece, so an empty text gives one empty piece. A longer rest is
// cut after the last blank among its first 47 characters, or after 46 if there is none: with 50
// characters and that blank at index 40, the piece has 41 and 9 are left.
std::vector<std::string> ModelPieces(std::string_view text) {
  std::vector<std::string> pieces;
  for (int level = 0; level < kLines; ++level) {
    if (text.size() < kWidth) {
      pieces.emplace_back(text);
      break;
    }
    const std::size_t blank = text.substr(0, kWidth).rfind(' ');
    const std::size_t length = blank == std::string_view::npos ? kWidth - 1 : blank + 1;
    pieces.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  }
  return pieces;
}

std::string ModelLines(const std::string& prefix, const std::vector<std::string>& pieces) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The 32 blanks equal the usual prefix: 12 for the name, 8 for the size, 8 for the date, 2
    // blanks between them, then the marker and a blank. A longer name or size widens only the
    // first line.
    out += i == 0 ? prefix : std::string(32, ' ');
    out += pieces[i];
    out += '\n';
  }
  // Converting last also turns line feeds inside the description into CR LF.
  return Crlf(out);
}

std::string ModelSeconds(std::uint32_t size, std::uint16_t rate) {
  const double seconds = static_cast<double>(size) / (rate * TransferFactor()) + 1.0;
  // Rate 0 divides by zero and gives infinity, or not-a-number for size 0; both become "?". The
  // bound comes before the cast because converting a double outside the 32-bit range is undefined.
  if (!std::isfinite(seconds) || seconds >= 2147483648.0) return "?";
  return std::to_string(static_cast<std::int32_t>(seconds));
}

}  // namespace

int FuzzEntryLines(const std::uint8_t* data, std::size_t size) {
  // The order of these reads fixes what each input byte means, so changing it gives saved inputs
  // another meaning. Missing bytes read as 0, so even an empty input makes an entry, with 1
  // January 1980 as today.
  ByteTaker in{AsBytes(data, size)};
  FileEntry entry;
  entry.record.size = in.Long();
  entry.record.stamp = in.Long();
  const bool withNewList = (in.Byte() & 1) != 0;
  const auto newDays = static_cast<std::int16_t>(in.Word());
  CalendarDate today;
  today.year = 1980 + in.Byte();
  today.month = 1 + in.Byte() % 12;
  today.day = 1 + in.Byte() % 31;
  std::vector<std::uint16_t> rates(in.Byte() % 10);
  for (std::uint16_t& rate : rates) rate = in.Word();
  const std::string_view name = in.Take(in.Byte() % 40);
  entry.record.name.assign(name.substr(0, name.find('\0')));
  entry.description.assign(in.rest.substr(0, in.rest.find('\0')));

  const AgeThresholds thresholds = ComputeAgeThresholds(newDays, today);
  const FileAge age = ClassifyFile(entry.record.stamp, thresholds);
  Check(age.day <= 31 && age.month <= 15 && age.year2 <= 99, "date field out of range");
  Check(age.marker == ' ' || age.marker == '+' || age.marker == '*', "unknown age marker");

  const std::string read = entry.description;
  std::string annotated = entry.description;
  // Without rates nothing is appended. Two rates of 0 give "  (Xfer 0 - ? sec ; 0 - ? sec )",
  // which is then wrapped together with the description.
  if (!rates.empty()) {
    std::string note = "  (Xfer ";
    for (std::size_t i = 0; i < rates.size(); ++i) {
      note += std::to_string(rates[i]) + " - " + ModelSeconds(entry.record.size, rates[i]) + " sec";
      if (i + 1 < rates.size()) note += " ; ";
    }
    annotated += note + " )";
  }

  // The longest prefix is 39 name characters, 10 size digits, 8 for the date and 2 blanks, 59 in
  // all.
  char prefix[96];
  std::snprintf(prefix, sizeof prefix, "%-12s %8u %02u.%02u.%02u", entry.record.name.c_str(),
                static_cast<unsigned>(entry.record.size), age.day, age.month, age.year2);
  const std::vector<std::string> pieces = ModelPieces(annotated);
  const std::string expectedMain = ModelLines(std::string(prefix) + age.marker + ' ', pieces);
  const std::string expectedNew =
      withNewList && age.isNew ? ModelLines(std::string(prefix) + "  ", pieces) : std::string();

  const std::filesystem::path folder = ScratchFolder();
  // Kept from one input to the next: a list reserves a large buffer, and
  // reserving it anew for every input would cost more than the entry itself.
  static TextWriter mainList;
  static TextWriter newList;
  Check(CreateTextWriter(mainList, (folder / "main.txt").string()), "main list not created");
  // Created even when the switch is off: the entry then gets a null list, and this file must stay
  // empty.
  Check(CreateTextWriter(newList, (folder / "new.txt").string()), "new list not created");
  std::uint64_t areaByteTotal = 0;
  WriteEntryLines(entry, age, rates, mainList, withNewList ? &newList : nullptr, areaByteTotal);
  // Both lists are closed before they are read back, so that no line is still in a buffer.
  Check(CloseTextWriter(mainList) && CloseTextWriter(newList), "a list was not written");
  Check(areaByteTotal == entry.record.size, "the size was not added to the total");
  Check(entry.description == read, "the description was changed");

  const std::string writtenMain = ReadBytes(folder / "main.txt");
  if (writtenMain != expectedMain) {
    Fail("main list " + Quoted(writtenMain) + ", expected " + Quoted(expectedMain));
  }
  const std::string writtenNew = ReadBytes(folder / "new.txt");
  if (writtenNew != expectedNew) {
    Fail("new list " + Quoted(writtenNew) + ", expected " + Quoted(expectedNew));
  }
  return 0;
}

}  // namespace velkor::fuzz

VELKOR_FUZZ_ENTRY_POINT(FuzzEntryLines)
