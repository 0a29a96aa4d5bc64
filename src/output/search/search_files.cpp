/*
 * Builds the names of the index's files and writes each file through the site, which is told to
 * keep a page once its bytes are in.
 */
#include "output/search/search_files.h"

namespace velkor {

std::string SearchShardName(char kind, std::string_view name) {
  std::string file = "suche.";
  file.push_back(kind);
  file.push_back('.');
  file.append(name);
  file.append(".json");
  return file;
}

bool WriteSearchFile(SiteFiles& files, std::string name, std::string_view bytes) {
  SitePage page;
  if (!files.CreateSiteFile(page, std::move(name))) return false;
  WriteBytes(page.writer, bytes);
  files.KeepSiteFile(page);
  return true;
}

}  // namespace velkor
