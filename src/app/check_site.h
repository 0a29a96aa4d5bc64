#pragma once

#include "app/check_board.h"
#include "app/check_config.h"
#include "app/check_findings.h"

namespace velkor {

// Reports a site folder that a run could not make, or that takes no new
// file: the run then ends with status 1 before any list is replaced.
void CheckSite(const CheckedConfig& config, const Board& board, Findings& findings);

}  // namespace velkor
