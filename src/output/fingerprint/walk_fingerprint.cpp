#include "output/fingerprint/walk_fingerprint.h"

namespace velkor {

std::uint64_t DigestPrefix(const DigestValue& value) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) prefix = prefix << 8 | value[i];
  return prefix;
}

void WalkFingerprint::BoardBegins(const BoardStart& start) {
  digest_.Add("B");
  digest_.AddNumber(static_cast<std::uint64_t>(start.today.year));
  digest_.AddNumber(static_cast<std::uint64_t>(start.today.month));
  digest_.AddNumber(static_cast<std::uint64_t>(start.today.day));
}

void WalkFingerprint::AreaBegins(const AreaRecord& area, const AreaStart& start) {
  digest_.Add("A");
  digest_.AddText(area.name);
  digest_.AddText(area.downloadPath);
  digest_.AddText(area.listPath);
  digest_.AddText(area.description);
  digest_.AddNumber(start.recordCount);
  digest_.AddText(start.downloadPath);
  digest_.AddNumber(start.folderFound ? 1 : 0);
  digest_.AddText(start.pageBase);
  digest_.AddNumber(start.areaNumber);
}

void WalkFingerprint::Entry(const FileEntry& entry, const EntryFacts& facts) {
  digest_.Add("E");
  digest_.AddText(entry.record.name);
  digest_.AddNumber(entry.record.stamp);
  digest_.AddNumber(entry.record.size);
  digest_.AddText(entry.description);
  // The age follows from the stamp and the day, which are in already; what
  // the walk found on disk is not.
  digest_.AddNumber(static_cast<std::uint64_t>(facts.onDisk));
  digest_.AddText(facts.nameOnDisk);
  digest_.AddText(facts.rowPage);
  digest_.AddText(facts.rowId);
}

void WalkFingerprint::AreaEnds(const AreaRecord&, const AreaEnd& end) {
  digest_.Add("Z");
  digest_.AddNumber(end.fileCount);
  digest_.AddNumber(end.byteTotal);
  digest_.AddNumber(end.complete ? 1 : 0);
  areaDigests_.push_back(DigestPrefix(digest_.Value()));
}

void WalkFingerprint::BoardEnds() { digest_.Add("X"); }

}  // namespace velkor
