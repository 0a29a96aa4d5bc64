#include "app/check/check_weblinks.h"

#include <string>

#include "app/address_faults.h"
#include "app/check/check_wording.h"
#include "app/read_settings.h"
#include "entries/address_authority.h"
#include "entries/weblink.h"
#include "entries/weblink_address.h"

namespace velkor {

namespace {

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

// True when a file of a listed area may lie below the prefix: its download
// path begins with the prefix, or the prefix reaches into its folder.
bool MatchesAListedArea(std::string_view prefix, const std::vector<BoardArea>& areas) {
  for (const BoardArea& area : areas) {
    if (!area.selected) continue;
    const std::string& path = area.record.downloadPath;
    if (BeginsWithWeblinkPrefix(path, prefix) || BeginsWithWeblinkPrefix(prefix, path)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CheckWeblinks(const CheckedConfig& config, const Board& board, Findings& findings) {
  for (const WeblinkLine& line : config.weblinkLines) {
    const std::optional<Weblink> weblink = ParseWeblink(line.value);
    if (!weblink) {
      AddFinding(findings, Level::kError, line.line,
                 line.value.empty()
                     ? "Weblink ohne Pfad und Adresse: die Zeile wird nicht beachtet"
                     : "Weblink " + Quoted(WithoutUserInfo(line.value)) +
                           " hat nur ein Feld: es fehlt die Adresse oder das Leerzeichen "
                           "zwischen Pfad und Adresse; die Zeile wird nicht beachtet");
      continue;
    }
    const std::string& address = weblink->urlPrefix;
    // The run's own rule: such a line gives no link at all.
    const WeblinkAddressFault fault = FindWeblinkAddressFault(address);
    if (fault != WeblinkAddressFault::kNone) {
      AddFinding(findings, Level::kError, line.line, WeblinkAddressFaultLine(address, fault));
    }
    if (fault == WeblinkAddressFault::kNone && EndsWithSeparator(weblink->pathPrefix) &&
        address.back() != '/') {
      // A name would lengthen the host: the run gives no link then.
      const std::string what =
          HostRunsToEnd(address)
              ? " wuerden an den Rechnernamen gehaengt; die Zeile gibt fuer sie keine Links"
              : " wuerden direkt angehaengt, etwa " + Quoted(address + "DATEI.ZIP");
      AddFinding(findings, Level::kError, line.line,
                 "die Weblink-Adresse " + Quoted(address) + " endet nicht mit \"/\": die Namen "
                 "unter " + Quoted(weblink->pathPrefix) + what);
    }
    if (board.read && !MatchesAListedArea(weblink->pathPrefix, board.areas)) {
      AddFinding(findings, Level::kError, line.line,
                 "Weblink " + Quoted(weblink->pathPrefix) +
                     " passt auf den Download-Pfad keiner gelisteten Area");
    }
  }
}

}  // namespace velkor
