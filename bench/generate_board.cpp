// Writes a large, deterministic board for timing the list generator:
// an area file, a FILES.DAT and FILES.DMP per area, header and footer texts
// and a VELKOR.CFG, all below one output folder. Paths in the configuration
// are relative to that folder, so the program is run from inside it.
//
//   generate_board [--areas N] [--files N] [--out DIR] [--epoch SECONDS] [--seed N]
//
// The fixed "today" is the UTC date of --epoch, else of SOURCE_DATE_EPOCH,
// else of a built-in constant; file dates lie within the year before it.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "gen/board_records.h"
#include "gen/board_text.h"
#include "gen/bulk_writer.h"
#include "gen/prng.h"

namespace velkor::bench {

namespace {

constexpr std::uint64_t kDefaultEpoch = 1718064000;  // 2024-06-11 00:00:00 UTC

struct Options {
  std::uint32_t areas = 1000;
  std::uint32_t filesPerArea = 1000;
  std::string out = "board";
  std::uint64_t epoch = kDefaultEpoch;
  std::uint64_t seed = 19950401;
};

struct Totals {
  std::uint64_t entries = 0;
  std::uint64_t bytes = 0;
};

bool ParseNumber(const char* text, std::uint64_t& value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return *end == '\0';
}

bool ParseOptions(int argc, char** argv, Options& options) {
  if (std::uint64_t fromEnvironment = 0;
      ParseNumber(std::getenv("SOURCE_DATE_EPOCH"), fromEnvironment)) {
    options.epoch = fromEnvironment;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    std::uint64_t number = 0;
    if (flag == "--out" && value != nullptr) {
      options.out = value;
    } else if (flag == "--areas" && ParseNumber(value, number) && number > 0 && number < 100000) {
      options.areas = static_cast<std::uint32_t>(number);
    } else if (flag == "--files" && ParseNumber(value, number) && number < 30000000) {
      options.filesPerArea = static_cast<std::uint32_t>(number);
    } else if (flag == "--epoch" && ParseNumber(value, number)) {
      options.epoch = number;
    } else if (flag == "--seed" && ParseNumber(value, number)) {
      options.seed = number;
    } else {
      std::cerr << "usage: generate_board [--areas N] [--files N] [--out DIR]"
                   " [--epoch SECONDS] [--seed N]\n";
      return false;
    }
    ++i;
  }
  return true;
}

// "A00001" for the first area.
std::string AreaSerial(std::uint32_t index) {
  std::string serial = "A";
  const std::string digits = std::to_string(index + 1);
  if (digits.size() < 5) serial.append(5 - digits.size(), '0');
  serial.append(digits);
  return serial;
}

// Where the area's FILES.DAT and FILES.DMP are written.
std::string AreaFolder(std::uint32_t index) { return "AREAS/" + AreaSerial(index) + "/"; }

// The area's files as the board names them: a DOS folder that exists on no
// machine that runs the benchmark, so a site that looks for the files finds
// none there and links every file by the board's names. The database is
// found through the list path instead, whose last three characters the
// program replaces by DAT and DMP.
std::string DownloadPath(std::uint32_t index) { return "D:\\FILES\\" + AreaSerial(index) + "\\"; }
std::string ListPath(std::uint32_t index) { return AreaFolder(index) + "FILES.BBS"; }

std::uint32_t RandomSize(Prng& prng) {
  const std::uint32_t bits = RandomBetween(prng, 8, 25);
  return RandomBelow(prng, std::uint32_t{1} << bits) + 1;
}

bool WriteArea(const Options& options, std::uint32_t index, std::int64_t today, Prng& prng,
               Totals& totals) {
  const std::string folder = options.out + "/" + AreaFolder(index);
  std::filesystem::create_directories(folder);
  BulkWriter dat;
  BulkWriter dmp;
  if (!OpenBulkWriter(dat, folder + "FILES.DAT") || !OpenBulkWriter(dmp, folder + "FILES.DMP")) {
    return false;
  }
  Put(dmp, std::string_view("\0\0\0", 3));
  std::string name;
  std::string description;
  std::string record;
  for (std::uint32_t file = 0; file < options.filesPerArea; ++file) {
    MakeFileName(prng, file, name);
    const CivilDate date = DateFromDays(today - RandomBelow(prng, 366));
    const std::uint32_t stamp = DosStamp(date, RandomBelow(prng, 24), RandomBelow(prng, 60),
                                         RandomBelow(prng, 60));
    const std::uint32_t size = RandomSize(prng);
    MakeDescription(prng, RandomBetween(prng, kShortestDescription, kLongestDescription),
                    description);
    record.clear();
    AppendFileRecord(record, name, stamp, size);
    Put(dat, record);
    record.clear();
    AppendDescriptionEntry(record, description);
    Put(dmp, record);
    totals.bytes += kFileRecordBytes + record.size();
  }
  totals.entries += options.filesPerArea;
  totals.bytes += 3;
  const bool datWritten = CloseBulkWriter(dat);
  return CloseBulkWriter(dmp) && datWritten;
}

std::string ConfigurationText() {
  return "; Velkor benchmark board\r\n"
         "AreaDat AREA.DAT\r\n"
         "Flistname LISTS/FILES.TXT\r\n"
         "NeuFlistname LISTS/NEUE.TXT\r\n"
         "NeuTage 30\r\n"
         "Flistheader HEADER.TXT\r\n"
         "Flistdowner FOOTER.TXT\r\n"
         "Xfer 2400\r\n"
         "Xfer 28800\r\n";
}

std::string HeaderText() {
  return "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n"
         "\xBA Die Testbox    \xBA\r\n"
         "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\r\n"
         "Willkommen! Alle Dateien stehen zum Herunterladen bereit.\r\n"
         "Gr\x81\xE1" "e an alle Benutzer.\r\n";
}

std::string FooterText() {
  return "Ende der Liste. Neue Dateien bitte in den Upload-Bereich.\r\n"
         "Sch\x94nen Tag noch!\r\n";
}

int Generate(const Options& options) {
  std::filesystem::create_directories(options.out + "/LISTS");
  const std::int64_t today = static_cast<std::int64_t>(options.epoch / 86400);
  if (!WriteWholeFile(options.out + "/VELKOR.CFG", ConfigurationText()) ||
      !WriteWholeFile(options.out + "/HEADER.TXT", HeaderText()) ||
      !WriteWholeFile(options.out + "/FOOTER.TXT", FooterText())) {
    std::cerr << "cannot write into " << options.out << "\n";
    return 1;
  }
  BulkWriter areaFile;
  if (!OpenBulkWriter(areaFile, options.out + "/AREA.DAT")) {
    std::cerr << "cannot write " << options.out << "/AREA.DAT\n";
    return 1;
  }
  Prng prng{options.seed};
  Totals totals;
  for (std::uint32_t index = 0; index < options.areas; ++index) {
    Put(areaFile, AreaRecordBytes(AreaName(index), DownloadPath(index), ListPath(index),
                                  AreaDescription(index)));
    if (!WriteArea(options, index, today, prng, totals)) {
      std::cerr << "cannot write area " << AreaFolder(index) << "\n";
      return 1;
    }
  }
  if (!CloseBulkWriter(areaFile)) {
    std::cerr << "cannot write " << options.out << "/AREA.DAT\n";
    return 1;
  }
  totals.bytes += std::uint64_t{options.areas} * kAreaRecordBytes;
  std::cout << options.out << ": " << options.areas << " areas, " << totals.entries
            << " entries, " << totals.bytes << " database bytes\n";
  return 0;
}

}  // namespace

}  // namespace velkor::bench

int main(int argc, char** argv) {
  velkor::bench::Options options;
  if (!velkor::bench::ParseOptions(argc, argv, options)) return 2;
  return velkor::bench::Generate(options);
}
