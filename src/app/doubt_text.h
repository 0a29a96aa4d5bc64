#pragma once

#include <sys/types.h>

#include <string>

#include "text/output_path.h"

namespace velkor {

// A user's name, or "Benutzer 1234" when it has none.
std::string UserName(uid_t user);

// Why the run neither follows nor writes into an entry that someone else
// may have put on an output's path, in the words of the run and the check
// alike: "der Link www/L.TXT gehoert nobody, und in den Ordner www darf
// jeder schreiben".
std::string DoubtText(const DoubtedEntry& doubted);

}  // namespace velkor
