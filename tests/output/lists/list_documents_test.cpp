/*
 * Compares byte for byte what CopyTextFile and AreaTotalLine produce. Each copy runs in its own
 * temporary folder with the source and two output files, and both outputs come back as strings, so
 * text in a list that should have stayed empty is seen too.
 */
#include "output/lists/list_documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

struct Copied {
  std::string mainList;
  std::string newList;
};

// A null fileBytes leaves the source missing, which is not the same as an empty one. The new list
// is created either way and only handed to the copy with withNewList, so that its file can be read
// back as empty. Reading comes after both closes, once the writers are done with their files.
Copied CopyInto(const std::string* fileBytes, bool withNewList) {
  testing::TempDir dir;
  if (fileBytes != nullptr) testing::WriteFile(dir.path / "text", *fileBytes);
  TextWriter mainList;
  TextWriter newList;
  EXPECT_TRUE(CreateTextWriter(mainList, (dir.path / "main").string()));
  EXPECT_TRUE(CreateTextWriter(newList, (dir.path / "new").string()));
  CopyTextFile((dir.path / "text").string(), mainList, withNewList ? &newList : nullptr);
  EXPECT_TRUE(CloseTextWriter(mainList));
  EXPECT_TRUE(CloseTextWriter(newList));
  return Copied{testing::ReadFile(dir.path / "main"), testing::ReadFile(dir.path / "new")};
}

TEST(CopyTextFile, CopiesTextIntoBothLists) {
  struct Case {
    std::string file;
    std::string copied;
  };
  const std::string line1200(1200, 'k');
  const std::vector<Case> cases = {
      {"Kopf\nZweite Zeile\n", "Kopf\r\nZweite Zeile\r\n"},
      {"Kopf\r\nZweite\r\n", "Kopf\r\nZweite\r\n"},  // never doubled CRs
      {"ohne Zeilenende", "ohne Zeilenende"},
      {line1200 + "\n", line1200 + "\r\n"},            // one unbroken line
      {"bis hier\x1A und nicht weiter\n", "bis hier"},
      {std::string("mit\0NUL\n", 8), std::string("mit\0NUL\r\n", 9)},
      {"\x84\x94\x81\xE1\n", "\x84\x94\x81\xE1\r\n"},  // code page bytes unchanged
      {"", ""},
  };
  for (const Case& c : cases) {
    const Copied both = CopyInto(&c.file, true);
    EXPECT_EQ(both.mainList, c.copied) << c.file;
    EXPECT_EQ(both.newList, c.copied) << c.file;
    const Copied mainOnly = CopyInto(&c.file, false);
    EXPECT_EQ(mainOnly.mainList, c.copied);
    EXPECT_EQ(mainOnly.newList, "");
  }
}

TEST(CopyTextFile, MissingFileWritesNothing) {
  const Copied copied = CopyInto(nullptr, true);
  EXPECT_EQ(copied.mainList, "");
  EXPECT_EQ(copied.newList, "");
}

TEST(AreaTotalLine, PrintsTheWholeTotal) {
  std::string out;
  AreaTotalLine(out, 0, 0);
  // 5368709120 is 5 times 2^30; cut to 32 bits it would print as 1073741824. The second call must
  // also leave the first line in place.
  AreaTotalLine(out, 5368709120u, 3);
  EXPECT_EQ(out,
            "\n\n( *** Gesamt : 0 Bytes in 0 Dateien *** )\n"
            "\n\n( *** Gesamt : 5368709120 Bytes in 3 Dateien *** )\n");
}

}  // namespace
}  // namespace velkor
