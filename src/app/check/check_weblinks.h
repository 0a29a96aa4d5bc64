#pragma once

#include <vector>

#include "app/check/check_board.h"
#include "app/check/check_config.h"
#include "app/check/check_findings.h"

namespace velkor {

// Reports every Weblink line that would link wrongly or not at all: fewer
// than two fields, an address that is no web address and no path on the same
// host, an address that names would be glued onto, and a path prefix that
// matches the download path of no listed area (once the board is `read`).
void CheckWeblinks(const CheckedConfig& config, const Board& board, Findings& findings);

}  // namespace velkor
