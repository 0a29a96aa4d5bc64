/*
 * Compares the areas a run would list with what the selection lines were meant to do, in two
 * passes over the same areas. The first adds an error for each exclude prefix that include mode
 * overrides. The second adds nothing: it replays the selection with a slip corrected and raises
 * the findings the slip points to by index, so these must be in the list before CheckSelection is
 * called.
 */
#include "app/check/check_selection.h"

#include <string>

#include "app/check/check_wording.h"
#include "bbsdata/area_selection.h"
#include "text/text_helpers.h"

namespace velkor {

namespace {

// So many names are shown; the rest are counted.
constexpr std::size_t kNamesShown = 10;

// Twelve names give the first ten and " und 2 weitere"; exactly ten give no count. An empty list
// would read as a plural without names, so the caller skips it.
std::string AreasListed(const std::vector<std::string>& names) {
  std::string text = names.size() == 1 ? "die Area " : "die Areas ";
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    if (i > 0) text += ", ";
    text += names[i];
  }
  if (names.size() > kNamesShown) {
    text += " und " + std::to_string(names.size() - kNamesShown) + " weitere";
  }
  text += names.size() == 1 ? " wird trotzdem gelistet" : " werden trotzdem gelistet";
  return text;
}

void CheckSetAside(const CheckedConfig& config, const std::vector<BoardArea>& areas,
                   Findings& findings) {
  const Settings& settings = config.settings;
  if (!settings.includeMode) return;
  for (std::size_t i = 0; i < settings.excludePrefixes.size(); ++i) {
    const std::string& prefix = settings.excludePrefixes[i];
    std::vector<std::string> published;
    for (const BoardArea& area : areas) {
      if (area.selected && PrefixMatchNoCase(prefix, area.record.name, prefix.size())) {
        published.push_back(area.record.name);
      }
    }
    if (published.empty()) continue;
    AddFinding(findings, Level::kError, i < config.excludeLines.size() ? config.excludeLines[i] : 0,
               "Areaexclude " + Quoted(prefix) +
                   " gilt nicht, weil es Areainclude-Zeilen gibt: " + AreasListed(published));
  }
}

// The settings as the slip's line was meant.
Settings AsMeant(const Settings& settings, const SelectionSlip& slip) {
  Settings meant = settings;
  std::vector<std::string>& prefixes = slip.include ? meant.includePrefixes : meant.excludePrefixes;
  if (slip.index && *slip.index < prefixes.size()) {
    prefixes[*slip.index] = slip.meantPrefix;
  } else {
    // Without an index into the list there is no prefix to replace, so the meant one joins the
    // others.
    prefixes.push_back(slip.meantPrefix);
  }
  if (slip.include) meant.includeMode = true;
  return meant;
}

void CheckSlips(const CheckedConfig& config, const std::vector<BoardArea>& areas,
                Findings& findings) {
  for (const SelectionSlip& slip : config.selectionSlips) {
    // Each slip is judged alone: the other slips stay as written in this copy.
    const Settings meant = AsMeant(config.settings, slip);
    bool publishes = false;
    for (const BoardArea& area : areas) {
      // Only an area that is listed now and would drop out as meant counts; one that the slip
      // hides raises nothing.
      publishes = publishes || (area.selected && !IsAreaSelected(area.record, meant));
    }
    if (!publishes) continue;
    for (const std::size_t finding : slip.findings) RaiseFinding(findings, finding, Level::kError);
  }
}

}  // namespace

void CheckSelection(const CheckedConfig& config, const std::vector<BoardArea>& areas,
                    Findings& findings) {
  CheckSetAside(config, areas, findings);
  CheckSlips(config, areas, findings);
}

}  // namespace velkor
