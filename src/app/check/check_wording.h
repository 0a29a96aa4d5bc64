#pragma once

#include <string>
#include <string_view>

#include "app/list_collisions.h"

namespace velkor {

// Words the findings of `velkor --check` share.

// `text` in double quotes.
std::string Quoted(std::string_view text);

// The key of the configuration that names an output.
std::string_view OutputKey(ListKind list);

// What an output is, with its article: "die Fileliste", "der Katalog" ...
std::string_view OutputWhat(ListKind list);

// What a file that an output would overwrite is, with its path: "die
// Areadatei AREA.DAT", "der Kopftext KOPF.TXT" ...
std::string OtherWhat(OtherKind other, const std::string& path);

}  // namespace velkor
