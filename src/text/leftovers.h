#pragma once

#include <string_view>

namespace velkor {

// Removes what a run that was killed before it could clean up left in
// `folder` (a folder's descriptor): the regular files of the temporary-name
// pattern made for the output `outputName`, or for any output when
// `outputName` is empty. Never a link, a folder or anything else. Call it
// only while the folder's lock is held, or a running run's files would go.
void RemoveLeftovers(int folder, std::string_view outputName);

}  // namespace velkor
