#pragma once

#include <string>

#include "app/check/check_config.h"
#include "app/check/check_findings.h"
#include "text/folder_access.h"
#include "text/output_file.h"

namespace velkor {

// Reports the area file when a run would not find it, every output a run
// could not create (asked of PrepareOutputFile, as the run asks, with the
// run's staging folder), and every output that is a file the run reads or
// another output; opens nothing for writing.
void CheckFiles(const std::string& configPath, const CheckedConfig& config,
                const std::string& stagingFolder, Findings& findings);

// Why PrepareOutputFile refused an output, in the words of the findings:
// "ist ein Ordner", "liegt in einem fehlenden Ordner (X)" ...
std::string OutputRefusalText(const OutputFile& output);

// A lock file in `folder` that is not the run's own, as a finding.
std::string ForeignLockFinding(const std::string& folder, const struct stat& found);

// Why a folder in `state` takes no new file, after a colon, or nothing for
// a folder that is merely closed to us.
std::string FolderStateReason(FolderState state);

}  // namespace velkor
