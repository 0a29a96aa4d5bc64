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

}  // namespace
}  // namespace velkor
