/*
 * Decides by name prefix, ignoring case, which areas are listed and which may be missing. With an
 * empty prefix list nothing matches: include mode then selects no area, exclude mode each one that
 * has a description.
 */
#include "bbsdata/area_selection.h"

#include "text/text_helpers.h"

namespace velkor {

namespace {

bool MatchesAnyPrefix(const std::string& name, const std::vector<std::string>& prefixes) {
  for (const std::string& prefix : prefixes) {
    if (PrefixMatchNoCase(prefix, name, prefix.size())) return true;
  }
  return false;
}

}  // namespace

bool IsAreaSelected(const AreaRecord& area, const Settings& settings) {
  if (area.description.empty()) return false;
  if (settings.includeMode) return MatchesAnyPrefix(area.name, settings.includePrefixes);
  return !MatchesAnyPrefix(area.name, settings.excludePrefixes);
}

bool IsAreaKnownOffline(const AreaRecord& area, const Settings& settings) {
  return MatchesAnyPrefix(area.name, settings.offlinePrefixes);
}

}  // namespace velkor
