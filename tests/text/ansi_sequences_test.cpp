/*
 * Tries HasAnsiSequence and AppendWithoutAnsi on the same texts, so that finding sequences and
 * leaving them out agree on where one starts and ends.
 */
#include "text/ansi_sequences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(AnsiSequences, FoundAndLeftOut) {
  struct Case {
    std::string text;
    bool has;
    std::string without;
  };
  const std::vector<Case> cases = {
      {"", false, ""},
      {"plain", false, "plain"},
      {"\x1B[1;33mGelb\x1B[0m", true, "Gelb"},
      {"\x1B[2J\x1B[H\x1B[K", true, ""},
      {"\x1B[?25l", true, ""},
      {"a\x1B" "b", false, "a\x1B" "b"},   // an escape without '['
      {"\x1B", false, "\x1B"},
      {"x\x1B[1;3", true, "x"},            // cut off at the end
      {"\x1B[1;3\x01y", true, "\x01y"},    // broken by a control byte
      {"\x1B\x1B[0m.", true, "\x1B."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasAnsiSequence(c.text), c.has) << c.text;
    // The bracket already in `out` shows that the function appends and leaves earlier text alone.
    std::string out = "[";
    AppendWithoutAnsi(out, c.text);
    EXPECT_EQ(out, "[" + c.without) << c.text;
  }
}

}  // namespace
}  // namespace velkor
