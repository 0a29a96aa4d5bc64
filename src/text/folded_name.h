#pragma once

#include <string>
#include <string_view>

namespace velkor {

// The folded form of a code page 437 byte that is a letter or digit ("" for
// any other byte): ASCII lowered, the accented letters without their
// accents (ä, Ä, á, à ... as "a"; æ as "ae"; ß as "ss"), the Greek letters
// lowered, as UTF-8.
std::string_view FoldedLetter(unsigned char cp437);

// A code page 437 text as it is compared without regard to case: each
// letter as FoldedLetter gives it; every other byte stays. Appended to `out`.
void AppendFoldedName(std::string& out, std::string_view cp437);

}  // namespace velkor
