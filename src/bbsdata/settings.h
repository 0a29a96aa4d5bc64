#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bbsdata/drive_mapping.h"

namespace velkor {

// Files below `pathPrefix` (a DOS path as the area file holds it) are
// downloaded from below `urlPrefix`.
struct Weblink {
  std::string pathPrefix;
  std::string urlPrefix;
};

// The configuration, filled once by ReadSettings. Texts are code page 437
// bytes; every list line counts.
struct Settings {
  std::string areaDatPath;
  std::string mainListPath;
  std::string newListPath;
  bool newListEnabled = false;
  std::int32_t newDays = 30;
  std::string headerPath;
  std::string footerPath;
  std::vector<std::string> excludePrefixes;
  std::vector<std::uint16_t> xferRates;
  bool xferEnabled = false;
  std::vector<std::string> includePrefixes;
  bool includeMode = false;
  std::vector<std::string> offlinePrefixes;  // Areaoffline: areas that may be missing
  std::vector<DriveMapping> driveMappings;
  // The site of the board.
  bool siteEnabled = false;
  std::string siteFolder;
  std::string siteTitle = "Dateiliste";
  // The site folder's public address (HtmlAdresse), as configured; the feed
  // is written only when it is an absolute http or https address.
  std::string siteAddress;
  bool siteAddressGiven = false;
  std::vector<Weblink> weblinks;
  // The search page and its index come with the site unless HtmlSuche is "aus".
  bool siteSearch = true;
  // The site's index of every file by name (alle.html); HtmlAlle aus
  // switches it off.
  bool nameIndexEnabled = true;
  // The catalogue of the board.
  bool catalogueEnabled = false;
  std::string cataloguePath;
  // How long a run waits for another one that writes into a folder it
  // needs (WarteMinuten), in minutes.
  std::int32_t waitMinutes = 30;
  // The key of the first setting whose line is longer than the reader takes
  // at once, so that its value arrives cut; the run refuses it.
  std::string overlongKey;
};

}  // namespace velkor
