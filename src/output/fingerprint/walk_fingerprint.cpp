#include "output/fingerprint/walk_fingerprint.h"

#include <cstring>

namespace velkor {

std::uint64_t DigestPrefix(const DigestValue& value) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) prefix = prefix << 8 | value[i];
  return prefix;
}

// A number as the machine holds it: a record is read on the machine that
// wrote it, or it does not match and the night is an ordinary one.
void WalkFingerprint::Number(std::uint64_t number) {
  event_.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void WalkFingerprint::Text(std::string_view text) {
  Number(text.size());
  event_.append(text);
}

void WalkFingerprint::Event() {
  digest_.Add(event_);
  event_.clear();
}

void WalkFingerprint::BoardBegins(const BoardStart& start) {
  event_.assign(1, 'B');
  Number(static_cast<std::uint64_t>(start.today.year));
  Number(static_cast<std::uint64_t>(start.today.month));
  Number(static_cast<std::uint64_t>(start.today.day));
  Event();
}

void WalkFingerprint::AreaBegins(const AreaRecord& area, const AreaStart& start) {
  event_.assign(1, 'A');
  Text(area.name);
  Text(area.downloadPath);
  Text(area.listPath);
  Text(area.description);
  Number(start.recordCount);
  Text(start.downloadPath);
  Number(start.folderFound ? 1 : 0);
  Text(start.pageBase);
  Number(start.areaNumber);
  Event();
}

void WalkFingerprint::Entry(const FileEntry& entry, const EntryFacts& facts) {
  // The entry comes for every file: its fields are put in one go.
  const std::string_view texts[] = {entry.record.name, entry.description, facts.nameOnDisk,
                                    facts.rowPage, facts.rowId};
  // The age follows from the stamp and the day, which are in already; what
  // the walk found on disk is not.
  const std::uint64_t numbers[] = {entry.record.stamp, entry.record.size,
                                   static_cast<std::uint64_t>(facts.onDisk)};
  std::size_t size = 1 + sizeof numbers;
  for (const std::string_view text : texts) size += 8 + text.size();
  event_.resize(size);
  char* out = event_.data();
  *out++ = 'E';
  std::memcpy(out, numbers, sizeof numbers);
  out += sizeof numbers;
  for (const std::string_view text : texts) {
    const std::uint64_t length = text.size();
    std::memcpy(out, &length, 8);
    if (!text.empty()) std::memcpy(out + 8, text.data(), text.size());
    out += 8 + text.size();
  }
  Event();
}

void WalkFingerprint::AreaEnds(const AreaRecord&, const AreaEnd& end) {
  event_.assign(1, 'Z');
  Number(end.fileCount);
  Number(end.byteTotal);
  Number(end.complete ? 1 : 0);
  Event();
  areaDigests_.push_back(DigestPrefix(digest_.Value()));
}

void WalkFingerprint::BoardEnds() {
  event_.assign(1, 'X');
  Event();
}

}  // namespace velkor
