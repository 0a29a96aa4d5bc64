#pragma once

#include <string>
#include <string_view>

namespace velkor {

// A code page 437 text as it is compared without regard to case: ASCII
// letters lowered, and the accented Latin letters of the code page as their
// plain letter (ä, Ä, á, à ... as "a"; æ as "ae"; ß as "ss"); every other
// byte stays. Appended to `out`.
void AppendFoldedName(std::string& out, std::string_view cp437);

}  // namespace velkor
