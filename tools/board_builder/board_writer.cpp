/*
 * Turns a finished BoardPlan into files in two phases. WriteBoard first assembles every output in
 * memory: each area is encoded as a record for the area file, and AddDatabase derives that area's
 * FILES.DAT, FILES.DMP and on-disk files from the same record. One byte budget is shared by all of
 * them and each path may be claimed once. Only when all this has succeeded does anything touch the
 * disk.
 */
#include "board_builder/board_writer.h"

#include <fstream>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

namespace velkor::board {

namespace fs = std::filesystem;

namespace {

// More than any test board needs; a description asking for more is a mistake.
constexpr std::uint64_t kMaxBoardBytes = std::uint64_t{1} << 30;

// Replaces exactly as many bytes as it inserts, so the record keeps its size and later offsets
// stay right. A name of 30 bytes loses its last two in the 28-byte span.
void PutText(std::string& record, TextSpan span, std::string_view text) {
  record.replace(span.offset, std::min(text.size(), span.length), text.substr(0, span.length));
}

// The lowest byte goes first: the stamp 0x1E6E0000 is stored as 00 00 6E 1E.
void PutLittleEndian(std::string& record, std::size_t offset, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) record[offset + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Pokes apply in the order given, so a later one wins where two overlap. They are cut at the
// record's end and never lengthen it: four bytes at offset 62 of a 64-byte record change only the
// last two.
void ApplyPokes(std::string& record, const std::vector<Poke>& pokes) {
  for (const Poke& poke : pokes) {
    if (poke.offset >= record.size()) continue;
    const std::size_t length = std::min(poke.bytes.size(), record.size() - poke.offset);
    record.replace(poke.offset, length, poke.bytes.substr(0, length));
  }
}

// Normalizing makes a/../b and b the same key, which AddOutput needs to notice that two outputs
// share a path. It works on the text alone and does not resolve symbolic links.
fs::path BelowRoot(const fs::path& root, std::string_view path) {
  const fs::path given{std::string(path)};
  return (given.is_absolute() ? given : root / given).lexically_normal();
}

std::string AtLine(int line) {
  return line > 0 ? "line " + std::to_string(line) + ": " : std::string();
}

// Keeps the total output within kMaxBoardBytes.
bool AppendCopies(std::string& out, std::string_view item, std::uint32_t copies,
                  std::uint64_t& budget) {
  // The size is widened to 64 bits before multiplying, so a large copy count cannot wrap round and
  // slip under the budget. On refusal, neither `out` nor `budget` has changed.
  const std::uint64_t need = std::uint64_t{item.size()} * copies;
  if (need > budget) return false;
  budget -= need;
  for (std::uint32_t i = 0; i < copies; ++i) out += item;
  return true;
}

struct Output {
  fs::path path;
  int line;
  std::string bytes;
};

// Every file of the board, with the line that asked for it by path, so that
// a path asked for twice is found at once however large the board.
struct Outputs {
  // The area file comes first; WriteBoard relies on that when it appends records to files.front().
  std::vector<Output> files;
  std::map<fs::path, int> lineOfPath;
};

// Two areas that share a database would overwrite each other's files.
std::string AddOutput(Outputs& outputs, Output output) {
  const auto [earlier, isNew] = outputs.lineOfPath.try_emplace(output.path, output.line);
  if (!isNew) {
    return AtLine(output.line) + output.path.string() +
           (earlier->second > 0 ? " is also written for line " + std::to_string(earlier->second)
                                : std::string(" is also the area file"));
  }
  outputs.files.push_back(std::move(output));
  return {};
}

std::string TooLarge(int line) {
  return AtLine(line) + "the board would be larger than " + std::to_string(kMaxBoardBytes) +
         " bytes";
}

// The paths are read back from the encoded record, not from the plan, so a path that was cut to
// its span or changed by a poke also decides where the files go.
std::string AddDatabase(const AreaPlan& area, std::string_view record, const fs::path& root,
                        Outputs& outputs, std::uint64_t& budget) {
  const std::string_view downloadPath = TextInRecord(record, kDownloadPathSpan);
  const std::string_view listPath = TextInRecord(record, kListPathSpan);
  if (area.writeDat) {
    Output dat{BelowRoot(root, DatabasePath(downloadPath, listPath, "FILES.DAT", "DAT")),
               area.line, {}};
    // The same file order and copy counts are used for FILES.DAT here and FILES.DMP below, which
    // keeps records and entries in step. A file with 0 copies appears in neither.
    for (const FilePlan& file : area.files) {
      if (!AppendCopies(dat.bytes, EncodeFileRecord(file), file.copies, budget)) {
        return TooLarge(file.line);
      }
    }
    if (!AppendCopies(dat.bytes, area.datTail, 1, budget)) return TooLarge(area.line);
    std::string error = AddOutput(outputs, std::move(dat));
    if (!error.empty()) return error;
  }
  // This does not depend on writeDat, writeDmp or copies: a file asked for on disk is created once
  // even when it has no record.
  for (const FilePlan& file : area.files) {
    if (!file.onDisk) continue;
    // As FILES.DAT: the download path followed directly by the name.
    std::string error = AddOutput(
        outputs, {BelowRoot(root, std::string(downloadPath) + *file.onDisk), file.line, {}});
    if (!error.empty()) return error;
  }
  if (area.writeDmp) {
    Output dmp{BelowRoot(root, DatabasePath(downloadPath, listPath, "FILES.DMP", "DMP")),
               area.line, {}};
    if (!AppendCopies(dmp.bytes, area.dmpHead, 1, budget)) return TooLarge(area.line);
    for (const FilePlan& file : area.files) {
      if (!AppendCopies(dmp.bytes, EncodeDescriptionEntry(file), file.copies, budget)) {
        return TooLarge(file.line);
      }
    }
    // The cut may fall inside an entry, and one at or past the end changes nothing. The budget has
    // already been charged for the uncut size.
    if (area.dmpCut && *area.dmpCut < dmp.bytes.size()) dmp.bytes.resize(*area.dmpCut);
    std::string error = AddOutput(outputs, std::move(dmp));
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace

// The four spans adjoin, from 8 to 398, 638, 718 and 1120, so cutting each text to its span keeps
// it out of the next field. The first 8 bytes stay zero unless poked.
std::string EncodeAreaRecord(const AreaPlan& area) {
  std::string record(kAreaRecordSize, '\0');
  PutText(record, kAreaNameSpan, area.name);
  PutText(record, kDownloadPathSpan, area.downloadPath);
  PutText(record, kListPathSpan, area.listPath);
  PutText(record, kAreaDescriptionSpan, area.description);
  ApplyPokes(record, area.pokes);
  return record;
}

std::string EncodeFileRecord(const FilePlan& file) {
  std::string record(kFileRecordSize, '\0');
  PutText(record, kFileNameSpan, file.name);
  // BuildBoard has filled in missing stamps by now; a plan that comes here without one gets 0.
  // Bytes outside the name, stamp and size stay zero unless poked.
  PutLittleEndian(record, 28, file.stamp.value_or(0), 4);
  PutLittleEndian(record, 34, file.size, 4);
  ApplyPokes(record, file.pokes);
  return record;
}

std::string EncodeDescriptionEntry(const FilePlan& file) {
  // A raw entry goes out unchanged, so its length field need not match its text.
  if (file.rawEntry) return *file.rawEntry;
  // The length counts the NUL; the reader checks that the text fits 16 bits.
  const std::size_t length = std::min<std::size_t>(file.description.size() + 1, 0xFFFF);
  std::string entry(2, '\0');
  // The text "Hi" has length 3 with its NUL and becomes 03 00 48 69 00.
  PutLittleEndian(entry, 0, static_cast<std::uint32_t>(length), 2);
  entry.append(file.description, 0, length - 1);
  entry += '\0';
  return entry;
}

std::string_view TextInRecord(std::string_view record, TextSpan span) {
  if (span.offset >= record.size()) return {};
  const std::string_view field = record.substr(span.offset, span.length);
  // Without a NUL, find returns npos and substr keeps the whole field.
  return field.substr(0, field.find('\0'));
}

std::string DatabasePath(std::string_view downloadPath, std::string_view listPath,
                         std::string_view fileName, std::string_view ending) {
  // A list path C:\L\A.BBS with the ending DMP gives C:\L\A.DMP. An empty or one-character list
  // path falls through to the download path, which must bring its own trailing separator because
  // none is added.
  if (listPath.size() > 1) {
    // Two characters leave nothing in front of the three that are replaced.
    const std::size_t kept = listPath.size() >= 3 ? listPath.size() - 3 : 0;
    return std::string(listPath.substr(0, kept)) + std::string(ending);
  }
  return std::string(downloadPath) + std::string(fileName);
}

std::string WriteWholeFile(const fs::path& path, std::string_view bytes) {
  std::error_code error;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), error);
    if (error) return "cannot create " + path.parent_path().string() + ": " + error.message();
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot create " + path.string();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so an error that shows up only then is caught by the check
  // below; the destructor would swallow it.
  out.close();
  if (!out) return "cannot write " + path.string();
  return {};
}

// Every file is put together first, so that a mistake in the description
// leaves nothing half written.
std::string WriteBoard(const BoardPlan& plan, const fs::path& root) {
  std::uint64_t budget = kMaxBoardBytes;
  Outputs outputs;
  // The result can be ignored, since the first path has nothing to collide with.
  AddOutput(outputs, {BelowRoot(root, plan.areaFilePath), plan.areaFileLine, {}});
  for (const AreaPlan& area : plan.areas) {
    const std::string record = EncodeAreaRecord(area);
    // front() is looked up again for each area because AddDatabase may grow the vector and move
    // its elements.
    if (!AppendCopies(outputs.files.front().bytes, record, 1, budget)) return TooLarge(area.line);
    std::string error = AddDatabase(area, record, root, outputs, budget);
    if (!error.empty()) return error;
  }
  if (!AppendCopies(outputs.files.front().bytes, plan.areaTail, 1, budget)) {
    return TooLarge(plan.areaFileLine);
  }
  // A failure here stops the loop, and files written before it stay on disk.
  for (const Output& output : outputs.files) {
    std::string error = WriteWholeFile(output.path, output.bytes);
    if (!error.empty()) return AtLine(output.line) + error;
  }
  return {};
}

}  // namespace velkor::board
