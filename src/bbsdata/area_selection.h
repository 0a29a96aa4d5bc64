#pragma once

#include "bbsdata/settings.h"
#include "bbsdata/area_record.h"

namespace velkor {

// An area is listed when it has a description and its name passes the
// include prefixes (when there are any) or else avoids every exclude prefix.
bool IsAreaSelected(const AreaRecord& area, const Settings& settings);

// An area the sysop knows to be offline at times (Areaoffline, a prefix of
// its name): a missing database is no problem to report under -q.
bool IsAreaKnownOffline(const AreaRecord& area, const Settings& settings);

}  // namespace velkor
