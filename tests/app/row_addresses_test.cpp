// The address of a file's row on the site: which page of its area holds it
// and the id it has there.
#include "app/row_addresses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(RowIdForm, KeepsLettersDigitsAndDotsAndSpellsOutEveryOtherByte) {
  const struct {
    std::string name;
    std::string form;
  } cases[] = {
      {"NEUPACK2.EXE", "f-NEUPACK2.EXE"},
      {"readme.txt", "f-readme.txt"},
      {"A-B_C.ZIP", "f-A_2DB_5FC.ZIP"},
      {"A B", "f-A_20B"},
      {"\x8E" "RGER.TXT", "f-_8ERGER.TXT"},  // Ä in code page 437
      {"\"<x>\"", "f-_22_3Cx_3E_22"},
      {std::string("A\0B", 3), "f-A_00B"},
      {"", "f-"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendRowIdForm(out, c.name);
    EXPECT_EQ(out, c.form) << c.name;
  }
}

TEST(RowAddresses, PagesOfAThousandRowsAndANumberForANameThatComesAgainOnAPage) {
  RowAddresses rows;
  BeginRowAddresses(rows, "util");
  std::vector<std::string> seen;
  const auto next = [&](const std::string& name) {
    NextRowAddress(rows, name);
    seen.push_back(rows.page + "#" + rows.id);
  };
  next("A.ZIP");
  next("A.ZIP");
  next("A-2");  // its form cannot be the second A.ZIP's id
  next("A.ZIP");
  for (int i = 4; i < 1000; ++i) {
    std::string name = "X";
    name += std::to_string(i);
    next(name);
  }
  next("A.ZIP");  // the first row of the second page
  next("A.ZIP");
  EXPECT_EQ(seen[0], "util.html#f-A.ZIP");
  EXPECT_EQ(seen[1], "util.html#f-A.ZIP-2");
  EXPECT_EQ(seen[2], "util.html#f-A_2D2");
  EXPECT_EQ(seen[3], "util.html#f-A.ZIP-3");
  EXPECT_EQ(seen[999], "util.html#f-X999");
  EXPECT_EQ(seen[1000], "util.2.html#f-A.ZIP");
  EXPECT_EQ(seen[1001], "util.2.html#f-A.ZIP-2");

  BeginRowAddresses(rows, "neu-2");
  NextRowAddress(rows, "A.ZIP");
  EXPECT_EQ(rows.page + "#" + rows.id, "neu-2.html#f-A.ZIP");
}

TEST(RowAddresses, NoAddressWithoutABase) {
  RowAddresses rows;
  BeginRowAddresses(rows, "");
  NextRowAddress(rows, "A.ZIP");
  EXPECT_EQ(rows.page, "");
  EXPECT_EQ(rows.id, "");
}

}  // namespace
}  // namespace velkor
