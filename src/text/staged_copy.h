#pragma once

#include <sys/stat.h>

#include <string>

namespace velkor {

// Copies the whole staged file (`staged`, open for reading) into the file
// `name` of `folder`, which must still be the regular file `expected`: the
// room for the new length is reserved first, so that a full disk stops the
// copy before the file changed; then the new bytes are written over the
// old ones and the file is cut to the new length. False when any step
// failed. Only a failure in the copy itself (after the reservation) leaves
// the file changed: part new, part old.
bool CopyStagedFile(int staged, int folder, const std::string& name, const struct stat& expected);

}  // namespace velkor
