// FILES.DAT and FILES.DMP on arbitrary bytes: the input up to the first
// section mark is FILES.DAT, the rest (when there is a mark) FILES.DMP.
// Every record is read, every description agrees with a plain walk over the
// FILES.DMP bytes, and a FILES.DMP that ends early is reported exactly once.

#include <sstream>
#include <string>

#include "bbsdata/file_database.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace velkor::fuzz {

namespace {

// Walks the descriptions front to back, each a two-byte length followed by that many bytes. They
// carry no index, so Next must be called once per record, in record order.
struct ModelDmp {
  std::string_view bytes;
  std::size_t position = 0;
  bool ended = false;

  // The next description: up to its first NUL, and only what is there.
  std::string Next() {
    if (ended) return {};
    // The position never passes the end, so this subtraction cannot wrap.
    if (bytes.size() - position < 2) {
      ended = true;
      position = bytes.size();
      return {};
    }
    // The low byte comes first: 05 01 is 261. The casts keep bytes from 80 hex up from turning
    // negative.
    const std::size_t length = static_cast<unsigned char>(bytes[position]) |
                               static_cast<unsigned char>(bytes[position + 1]) << 8;
    position += 2;
    const std::string_view text = bytes.substr(position, length);
    // A length of 5 with 3 bytes left returns those 3 and marks the end. A text that just reaches
    // the last byte does not; the next call does.
    if (text.size() < length) ended = true;
    // Moves past the whole stored text even if a NUL cuts the result short, or the next length
    // would be read from the wrong place.
    position += text.size();
    return std::string(text.substr(0, text.find('\0')));
  }
};

// Needs at least four bytes. It starts at the last one, so 78 56 34 12 gives 0x12345678.
std::uint32_t Little32(std::string_view bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace

int FuzzFileDatabase(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> sections = SplitSections(AsBytes(data, size));
  const std::string_view dat = sections[0];
  const bool hasDmp = sections.size() > 1;
  const std::string_view dmp = hasDmp ? sections[1] : std::string_view();

  const std::filesystem::path folder = ScratchFolder();
  AreaRecord area;
  area.downloadPath = folder.string() + "/";
  area.description = "Fuzz";
  const std::string datPath = area.downloadPath + "FILES.DAT";
  const std::string dmpPath = area.downloadPath + "FILES.DMP";
  WriteBytes(datPath, dat);
  if (hasDmp) {
    WriteBytes(dmpPath, dmp);
  } else {
    // The scratch folder is kept between inputs, so the FILES.DMP of an earlier one could still be
    // there.
    std::filesystem::remove(dmpPath);
  }

  std::ostringstream console;
  std::optional<FileDatabase> database = OpenFileDatabase(area, console);
  if (!hasDmp) {
    Check(!database.has_value(), "opened without FILES.DMP");
    Check(console.str() == dmpPath + " nicht gefunden! \n", "wrong message for a missing FILES.DMP");
    return 0;
  }
  Check(database.has_value(), "FILES.DAT and FILES.DMP exist but did not open");
  // A replaced failure handler may return from Check, and an empty optional must not be used
  // below.
  if (!database) return 0;
  std::string expectedConsole = "Bearbeite ... Fuzz\n";
  Check(console.str() == expectedConsole, "wrong progress line");

  const std::uint64_t count = BeginFileEntries(*database);
  // An incomplete record at the end of FILES.DAT is not counted.
  Check(count == dat.size() / kFileRecordSize, "wrong FILES.DAT record count");
  // Descriptions start after the first three bytes; a shorter FILES.DMP starts the model at its
  // end.
  ModelDmp model{dmp, std::min<std::size_t>(dmp.size(), 3)};
  FileEntry entry;
  for (std::uint64_t index = 0; index < count; ++index) {
    const bool endedBefore = model.ended;
    Check(ReadFileEntry(*database, index, entry, console), "a whole FILES.DAT record failed");
    const std::string expected = model.Next();
    // Only the step from not ended to ended adds the message, so later records expect no second
    // one.
    if (model.ended && !endedBefore) expectedConsole += dmpPath + " ist unvollstaendig! \n";

    const std::string_view record = dat.substr(index * kFileRecordSize, kFileRecordSize);
    const std::string_view name = record.substr(0, 28);
    Check(entry.record.name == name.substr(0, name.find('\0')), "name read wrongly");
    Check(entry.record.stamp == Little32(record.substr(28)), "stamp read wrongly");
    Check(entry.record.size == Little32(record.substr(34)), "size read wrongly");
    if (entry.description != expected) {
      Fail("description " + std::to_string(index) + " is " + Quoted(entry.description) +
           ", expected " + Quoted(expected));
    }
  }
  CloseFileDatabase(*database);
  if (console.str() != expectedConsole) {
    Fail("console " + Quoted(console.str()) + ", expected " + Quoted(expectedConsole));
  }
  return 0;
}

}  // namespace velkor::fuzz

VELKOR_FUZZ_ENTRY_POINT(FuzzFileDatabase)
