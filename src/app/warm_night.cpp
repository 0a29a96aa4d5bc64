/*
 * Decides whether a run can leave its outputs unwritten, with the cheapest tests first: how the
 * outputs are written, the recorded makings, then a walk of the board, then the files on disk. The
 * first mismatch gives false, and the caller goes on to a full run. Console lines go into the
 * transcript, so a walk given up shows nothing.
 */
#include "app/warm_night.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "app/night_record.h"
#include "output/fingerprint/walk_fingerprint.h"

namespace velkor {

namespace {

// The file at an output's path now is the run's own and as recorded.
bool StandsAsRecorded(int folder, const std::string& name, const RecordedState& state) {
  struct stat info {};
  // A symbolic link at the name is judged itself, not its target.
  return folder >= 0 && fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         IsOwnFile(info) && StateOf(info) == state;
}

}  // namespace

bool NothingToWrite(int siteFolder, const DigestValue& makings, const RunOutputs& outputs,
                    const LookingWalk& walk, ConsoleTranscript& transcript) {
  for (const OutputFile* output : {outputs.mainList, outputs.newList, outputs.catalogue}) {
    if (output != nullptr && output->way != OutputWay::kReplace) return false;
  }
  const std::optional<NightRecordHead> head = ReadNightRecordHead(siteFolder);
  if (!head || head->makings != makings) return false;

  WalkFingerprint fingerprint;
  std::size_t checked = 0;
  bool differs = false;
  // Keeps its place in `checked` between calls, so each area's digest is compared once.
  const auto stop = [&] {
    const std::vector<std::uint64_t>& areas = fingerprint.AreaDigests();
    for (; checked < areas.size(); ++checked) {
      if (checked >= head->areas.size() || areas[checked] != head->areas[checked]) differs = true;
    }
    return differs;
  };
  walk(fingerprint, stop, transcript.Console());
  // A shorter board never sets `differs`: with five areas recorded and four matching ones walked,
  // only comparing the whole lists tells.
  if (differs || fingerprint.AreaDigests() != head->areas || fingerprint.Value() != head->walk) {
    return false;
  }

  bool seen[3] = {false, false, false};
  const bool same = CheckNightRecordOutputs(
      siteFolder, *head, [&](char kind, std::string_view name, const RecordedState& state) {
        if (kind == 'S') return StandsAsRecorded(siteFolder, std::string(name), state);
        const int which = kind == 'L' ? 0 : kind == 'N' ? 1 : 2;
        const OutputFile* output = which == 0 ? outputs.mainList : which == 1 ? outputs.newList
                                                                             : outputs.catalogue;
        // An entry for an output this run does not write, or a second one of its kind, fails.
        if (output == nullptr || seen[which]) return false;
        seen[which] = true;
        return StandsAsRecorded(output->folder, output->name, state);
      });
  // An output this run writes must also have had its entry.
  return same && seen[0] == (outputs.mainList != nullptr) && seen[1] == (outputs.newList != nullptr) &&
         seen[2] == (outputs.catalogue != nullptr);
}

}  // namespace velkor
