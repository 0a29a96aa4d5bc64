/*
 * Names the numbered files of the search index and writes a finished block of bytes as one of
 * them.
 */
#include "output/search/search_files.h"

#include "text/format.h"

namespace velkor {

// ShardName('r', 0) gives "suche.r.0.json"; numbers are not padded.
std::string ShardName(char kind, std::uint64_t number) {
  std::string name = "suche.";
  name.push_back(kind);
  name.push_back('.');
  AppendDecimal(name, number);
  name.append(".json");
  return name;
}

std::string DirectoryName(std::uint64_t level, std::uint64_t number) {
  std::string name = "suche.d.";
  AppendDecimal(name, level);
  name.push_back('.');
  AppendDecimal(name, number);
  name.append(".json");
  return name;
}

bool WriteSearchFile(SiteFiles& files, std::string name, std::string_view bytes) {
  SitePage page;
  if (!files.CreateSiteFile(page, std::move(name))) return false;
  WriteBytes(page.writer, bytes);
  // Comes after the bytes are written; a file that could not be created never gets here.
  files.KeepSiteFile(page);
  return true;
}

}  // namespace velkor
