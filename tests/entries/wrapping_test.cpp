#include "entries/wrapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(CutPiece, BreaksAfterTheLastBlankAmongFortySeven) {
  struct Case {
    std::string text;
    std::string piece;
    std::string rest;
  };
  const std::string a46(46, 'a');
  const std::vector<Case> cases = {
      // blank at position 46: the piece takes all 47 characters
      {a46 + " tail", a46 + " ", "tail"},
      // the last blank wins
      {"one two " + std::string(40, 'b'), "one two ", std::string(40, 'b')},
      // a leading single blank as the only break point
      {" " + a46, " ", a46},
      // blanks and tabs after the break are all dropped
      {std::string(40, 'c') + " \t \t  next words here", std::string(40, 'c') + " \t \t  ",
       "next words here"},
      {std::string(45, 'c') + "    \t  next", std::string(45, 'c') + "  ", "next"},
      // a tab is no break point; within a piece it stays
      {"x\ty " + std::string(50, 'd'), "x\ty ", std::string(50, 'd')},
      // no blank at all: 46 characters, the rest from the 47th
      {std::string(46, 'e') + "fg", std::string(46, 'e'), "fg"},
      {std::string(46, 'e') + "\tfg", std::string(46, 'e'), "fg"},
      // exactly 47 characters ending with a blank: nothing is left
      {a46 + " ", a46 + " ", ""},
  };
  for (const Case& c : cases) {
    const Cut cut = CutPiece(c.text);
    EXPECT_EQ(cut.piece, c.piece) << c.text;
    EXPECT_EQ(cut.rest, c.rest) << c.text;
  }
}

// The word-at-a-time search against a byte-by-byte one: blanks at every
// place of the window, among bytes that differ from a blank in one bit
// (0x21, 0x28, 0xA0, 0x00) and so would fool a careless word test.
TEST(CutLength, FindsTheLastBlankLikeAByteSearch) {
  const char neighbours[] = {'\x21', '\x28', '\xA0', '\x00', '\x30', '\x1F', '\xFF'};
  for (const char fill : neighbours) {
    for (std::size_t first = 0; first <= 47; ++first) {
      for (std::size_t second = first; second <= 47; ++second) {
        std::string text(60, fill);
        if (first < 47) text[first] = ' ';
        if (second < 47) text[second] = ' ';
        text[47] = ' ';  // outside the window: never a break point
        std::size_t expected = 46;
        for (std::size_t cut = 47; cut > 0; --cut) {
          if (text[cut - 1] == ' ') {
            expected = cut;
            break;
          }
        }
        ASSERT_EQ(CutLength(text.data()), expected)
            << "blanks at " << first << " and " << second << " among " << int(fill);
      }
    }
  }
}

}  // namespace
}  // namespace velkor
