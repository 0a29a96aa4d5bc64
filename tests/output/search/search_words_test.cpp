#include "output/search/search_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

std::vector<std::string> TextWords(std::string_view cp437) {
  std::vector<std::string> words;
  ForEachTextWord(cp437, [&](std::string_view word) { words.emplace_back(word); });
  return words;
}

std::vector<std::string> FileWordsOf(std::string_view name, std::string_view description) {
  std::vector<std::string> words;
  ForEachFileWord(name, description, [&](std::string_view word) { words.emplace_back(word); });
  return words;
}

TEST(SearchWords, RunsOfLettersAndDigitsFolded) {
  struct Case {
    std::string cp437;
    std::vector<std::string> words;
  };
  const std::string a31(31, 'a');
  const std::vector<Case> cases = {
      {"", {}},
      {"  ,. ", {}},
      {"Gr\x81\xE1" "e aus K\x94ln!", {"grusse", "aus", "koln"}},
      {"NEUPACK2.EXE", {"neupack2", "exe"}},
      {"\x91rger-\x90" "diteur", {"aerger", "editeur"}},
      {"\xE0\xE1", {"\xCE\xB1" "ss"}},  // alpha and sharp s
      // Cut at 32 bytes, never inside a character: "ss" may be split, an
      // alpha of two bytes may not, and nothing after the cut is kept.
      {a31 + "\xE1x", {a31 + "s"}},
      {a31 + "\xE0x", {a31}},
      {std::string(30, 'a') + "\xE0x", {std::string(30, 'a') + "\xCE\xB1"}},
      {std::string(40, 'b') + " c", {std::string(32, 'b'), "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextWords(c.cp437), c.words) << c.cp437;
}

TEST(SearchWords, AFileIsFoundByItsNameItsWholeNameAndItsDescription) {
  EXPECT_EQ(FileWordsOf("M\x8E" "RCHEN.ZIP", "Sch\x94ne M\x84rchen"),
            (std::vector<std::string>{"marchen", "zip", "marchen.zip", "schone", "marchen"}));
  // The whole name keeps what is no letter, as its character.
  EXPECT_EQ(FileWordsOf("A\xB3" "B", ""), (std::vector<std::string>{"a", "b", "a\xE2\x94\x82" "b"}));
  EXPECT_EQ(FileWordsOf("", "x"), (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace velkor
