#pragma once

#include "app/check/check_board.h"
#include "app/check/check_config.h"
#include "app/check/check_findings.h"

namespace velkor {

// Looks at the site's folder by the run's own rules, writing nothing:
// reports a folder that a run could not make or that takes no new file (the
// run then ends before any list is replaced), an index.html, neu.html or
// manifest that is the sysop's (the site is then not written), an area page
// the sysop holds (the area takes another name), a page of ours or the
// manifest that could not be replaced, a page of an earlier run that could
// not be removed, and an HtmlTitel taken as UTF-8.
void CheckSite(const CheckedConfig& config, const Board& board, Findings& findings);

}  // namespace velkor
