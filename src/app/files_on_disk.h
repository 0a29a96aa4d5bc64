#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/area_record.h"
#include "bbsdata/download_folder.h"
#include "entries/weblink.h"
#include "output/rendering.h"

namespace velkor {

// The download folder of an area, looked for on disk when a line of `links`
// may give its files links; not found otherwise, and then the links come
// from the board's names. The run and its check look the same way.
DownloadFolder LookForDownloadFolder(const AreaRecord& area, const DownloadLinks& links,
                                     const std::vector<DriveMapping>& drives,
                                     FolderListings& listings);

// Whether the file `name` of the area is in its found folder; `nameOnDisk`
// gets its name for kFound. A name that can give no link, or a folder not
// found, is not looked at.
FileOnDisk LookForFile(const DownloadFolder& folder, std::string_view name,
                       FolderListings& listings, std::string& nameOnDisk);

}  // namespace velkor
