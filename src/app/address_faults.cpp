/*
 * Puts address faults into words and prints those that concern the host part. ReportAddressFaults
 * looks up the fault of the site address, then of each Weblink in the order of the settings, and
 * leaves out what IsAuthorityFault turns down. Both line builders quote the address through one
 * helper, which drops the user information first.
 */
#include "app/address_faults.h"

#include "entries/address_authority.h"

namespace velkor {

namespace {

std::string QuotedAddress(const std::string& address) {
  std::string quoted(1, '"');
  quoted.append(WithoutUserInfo(address));
  quoted.push_back('"');
  return quoted;
}

}  // namespace

std::string SiteAddressFaultLine(const std::string& value, SiteAddressFault fault) {
  return "HtmlAdresse " + QuotedAddress(value) + " taugt nicht: " +
         std::string(SiteAddressFaultText(fault));
}

std::string WeblinkAddressFaultLine(const std::string& address, WeblinkAddressFault fault) {
  return "die Weblink-Adresse " + QuotedAddress(address) + " taugt nicht: " +
         std::string(WeblinkAddressFaultText(fault));
}

void ReportAddressFaults(const Settings& settings, bool siteWritten, bool linksMade,
                         std::ostream& console) {
  if (siteWritten && settings.siteAddressGiven) {
    const SiteAddressFault fault = FindSiteAddressFault(settings.siteAddress);
    if (IsAuthorityFault(fault)) console << SiteAddressFaultLine(settings.siteAddress, fault) << "\n";
  }
  if (!linksMade) return;
  for (const Weblink& weblink : settings.weblinks) {
    const WeblinkAddressFault fault = FindWeblinkAddressFault(weblink.urlPrefix);
    if (!IsAuthorityFault(fault)) continue;
    std::string line = WeblinkAddressFaultLine(weblink.urlPrefix, fault);
    // The line starts with the fixed word "die", so it is never empty and one overwritten byte
    // gives "Die Weblink-Adresse ...".
    line[0] = 'D';  // a line of its own begins with a capital
    console << line << "\n";
  }
}

}  // namespace velkor
