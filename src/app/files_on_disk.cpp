/*
 * Finds the disk side of an area's files in two steps: first the area's folder, then each file
 * name in that folder. Both share the caller's listings, and the output name is written only when
 * a file is found.
 */
#include "app/files_on_disk.h"

#include <optional>

namespace velkor {

DownloadFolder LookForDownloadFolder(const AreaRecord& area, const DownloadLinks& links,
                                     const std::vector<DriveMapping>& drives,
                                     FolderListings& listings) {
  if (!MayLinkBelow(links, area.downloadPath)) return DownloadFolder{};
  return FindDownloadFolder(area.downloadPath, drives, listings);
}

FileOnDisk LookForFile(const DownloadFolder& folder, std::string_view name,
                       FolderListings& listings, std::string& nameOnDisk) {
  if (!folder.found || !IsLinkableName(name)) return FileOnDisk::kNotLooked;
  std::optional<std::string> found = FileNameOnDisk(listings, folder, name);
  if (!found) return FileOnDisk::kMissing;
  nameOnDisk = std::move(*found);
  return FileOnDisk::kFound;
}

}  // namespace velkor
