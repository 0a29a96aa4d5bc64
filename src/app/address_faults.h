#pragma once

#include <ostream>
#include <string>

#include "bbsdata/settings.h"
#include "entries/weblink_address.h"
#include "output/site/site_address.h"

namespace velkor {

// What is wrong with an address, as the check and the run say it; the
// address is shown without its user information, so a password is never
// repeated: `HtmlAdresse "https://***@box.example/" taugt nicht: ...`.
std::string SiteAddressFaultLine(const std::string& value, SiteAddressFault fault);
std::string WeblinkAddressFaultLine(const std::string& address, WeblinkAddressFault fault);

// The run's lines for an HtmlAdresse and the Weblink addresses whose host
// part gives no feed or no links (IsAuthorityFault), before the walk: the
// feed's when the site is written, the links' when the site or the
// catalogue makes links. Other faults pass without a word, as they always
// did; the check names them.
void ReportAddressFaults(const Settings& settings, bool siteWritten, bool linksMade,
                         std::ostream& console);

}  // namespace velkor
