#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/placed_files.h"
#include "output/site/site_manifest.h"
#include "text/content_digest.h"
#include "text/file_writer.h"
#include "text/spill_file.h"

namespace velkor {

// The night's record, kNightRecordName, a file of the site's own in its
// folder. After a run that ended well it holds what that run's outputs were
// made of and what each output was once in place; a later run that finds
// the same makings (DigestNightMakings), the same walk (WalkFingerprint)
// and every output still as recorded has nothing to write.
//
// One line an output: "L", "N", "K" (the main list, the new-files list, the
// catalogue) or "S" and its name (a file of the site's folder), each with
// what stood there: device, inode, size, modification and change time
// (seconds, nanoseconds), mode, owner, group and links. Then "A" and the
// walk's digest after each area, "I" the makings, "W" the walk; and last
// "Z", the digest of every line before it. Each change time is before the
// record's own modification time: a file changed after the record was
// written has a later one, whatever its size and times say.

// What stood at an output's name.
struct RecordedState {
  std::int64_t device = 0;
  std::int64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  std::int64_t changedSeconds = 0;
  std::int64_t changedNanoseconds = 0;
  std::int64_t mode = 0;
  std::int64_t owner = 0;
  std::int64_t group = 0;
  std::int64_t links = 0;

  bool operator==(const RecordedState&) const = default;
};
RecordedState StateOf(const struct stat& info);

// Gathers the record while the run goes, in a temporary file of its own in
// the site's folder: the site's files as they are put in place, the lists
// and the catalogue after; Finish adds the digests and puts it in place.
// Nothing of it replaces the old record before.
class NightRecordWriter : public PlacedFiles {
 public:
  bool Start(int siteFolder, const std::string& shownPath);
  void Placed(std::string_view name, const struct stat& info) override;
  // "L", "N" or "K".
  void Output(char kind, const struct stat& info);

  // Writes the digests and puts the record in place, once the clock shows a
  // time after every change time in it; false when it could not be.
  bool Finish(const DigestValue& makings, const DigestValue& walk,
              const std::vector<std::uint64_t>& areas);
  void Discard();

 private:
  void Line(std::string_view line);
  // An output's line: its kind, its state and, for a file of the site's, its name.
  void OutputLine(char kind, const struct stat& info, std::string_view name);

  int folder_ = -1;
  std::string shownPath_;
  SpillFile lines_;
  ContentDigest sum_;
  struct timespec latest_ {};
  bool started_ = false;
  bool failed_ = false;  // a line could not be kept
  std::string line_;
};

// What a record says besides its outputs, once its last line has matched
// every line before.
struct NightRecordHead {
  DigestValue makings{};
  DigestValue walk{};
  std::vector<std::uint64_t> areas;
  RecordedState record;  // the record itself, as it was read
  struct timespec written {};  // its modification time
};

// The record of the site's folder: nothing when there is none, when it is
// not the run's own regular file, or when it is damaged.
std::optional<NightRecordHead> ReadNightRecordHead(int siteFolder);

// Calls check(kind, name, state) for each output of the record ("" for the
// name of a list's or the catalogue's), in its order; true when every call
// says true, the record is still the one `head` was read from, and every
// change time in it is before the record's own modification time.
bool CheckNightRecordOutputs(
    int siteFolder, const NightRecordHead& head,
    const std::function<bool(char kind, std::string_view name, const RecordedState& state)>& check);

// Removes the record, after a run that did not end well.
void RemoveNightRecord(int siteFolder);

}  // namespace velkor
