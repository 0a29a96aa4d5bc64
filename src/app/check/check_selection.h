#pragma once

#include <vector>

#include "app/check/check_board.h"
#include "app/check/check_config.h"
#include "app/check/check_findings.h"

namespace velkor {

// Reports what the configuration meant to hide and the run would list: an
// Areaexclude that include mode sets aside while it matches a listed area,
// and an Areaexclude or Areainclude line that, as written, lets the run list
// an area that the line as meant would leave out (its findings become
// Fehler).
void CheckSelection(const CheckedConfig& config, const std::vector<BoardArea>& areas,
                    Findings& findings);

}  // namespace velkor
