#pragma once

#include <string>

#include "app/check_config.h"
#include "app/check_findings.h"

namespace velkor {

// Reports the files a run would not find, could not write, or would
// overwrite, and texts that would come out garbled; opens nothing for
// writing and reads no stream.
void CheckFiles(const std::string& configPath, const CheckedConfig& config, Findings& findings);

}  // namespace velkor
