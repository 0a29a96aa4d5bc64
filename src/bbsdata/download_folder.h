#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/drive_mapping.h"
#include "bbsdata/folder_listings.h"

namespace velkor {

// An area's download folder as this machine holds it.
struct DownloadFolder {
  bool found = false;
  std::string path;  // where it is here
  FolderId id{};
  // The download path as the area file writes it, with each folder's name
  // in the case it has on disk (D:\FILES\UPLOAD\ for /srv/d/files/upload
  // gives D:\files\upload\).
  std::string boardPath;
};

// Looks for the folder of a download path as the database paths are looked
// for: through a Laufwerk mapping, each part without regard to case where
// the path does not exist as written, in the run's listings. Not found for
// an empty path or one that is no folder here (an offline CD).
DownloadFolder FindDownloadFolder(std::string_view downloadPath,
                                  const std::vector<DriveMapping>& drives,
                                  FolderListings& listings);

// The file `name` of the board (a name, or folders and a name divided by
// '\' or '/') in the found folder, as the folder holds it: the bytes of its
// entries, divided by '/'. Each part is the folder's entry of that exact
// name when there is one, else the first that equals it without regard to
// case, as code page 437 bytes or as their UTF-8. Nothing when the file is
// missing.
std::optional<std::string> FileNameOnDisk(FolderListings& listings, const DownloadFolder& folder,
                                          std::string_view name);

}  // namespace velkor
