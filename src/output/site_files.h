#pragma once

#include <string>
#include <string_view>

#include "text/file_writer.h"

namespace velkor {

// A file of the site's folder being written, by its name there.
struct SitePage {
  FileWriter writer;
  std::string name;
  bool created = false;
};

// The site's folder as another rendering writes into it: the search puts
// its page's script and its index there. The site decides whose a name is,
// lists the file in its manifest and reports what fails, so every file there
// follows the same rules as its pages.
class SiteFiles {
 public:
  virtual ~SiteFiles() = default;

  // The open folder, for temporary files of a rendering's own.
  virtual int Folder() const = 0;

  // Opens `name` for writing unless it is the sysop's; false (and reported)
  // when it cannot be written.
  virtual bool CreateSiteFile(SitePage& page, std::string name) = 0;

  // Lists the page in the manifest and puts it in place (or reports why not).
  virtual void KeepSiteFile(SitePage& page) = 0;
};

// The search's files: "suche.js", "suche.json" and the shards
// "suche.X.NAME.json", NAME twelve hexadecimal digits; and, as the site's
// own to be removed, those of the earlier index: "suche.X.N.json",
// "suche.d.L.N.json" and "suche.r.json", N and L decimal numbers.
inline constexpr std::string_view kSearchPageName = "suche.html";
inline constexpr std::string_view kSearchScriptName = "suche.js";

// True for a name the search writes besides its page.
bool IsSearchFileName(std::string_view name);

}  // namespace velkor
