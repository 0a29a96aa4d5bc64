#pragma once

#include <optional>
#include <string>

#include "bbsdata/settings.h"
#include "entries/calendar_date.h"
#include "text/content_digest.h"

namespace velkor {

// What a run's outputs are made of besides the walk of the board, as one
// digest: the program itself (its version and the file it runs from), the
// folder it runs in, the configuration's bytes, the day, the user and group
// it runs as, and the header and footer texts. Nothing when one of them
// cannot be looked at, or a text is no regular file (a FIFO is read once):
// then the run has no record to go by.
std::optional<DigestValue> DigestNightMakings(const std::string& configPath, const Settings& settings,
                                              const CalendarDate& today);

}  // namespace velkor
