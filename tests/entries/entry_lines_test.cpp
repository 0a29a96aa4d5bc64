#include "entries/entry_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

struct Written {
  std::string mainList;
  std::string newList;
  std::uint64_t areaByteTotal = 0;
};

constexpr std::uint32_t kStamp14March1995 = 0x1E6E0000u;

Written WriteEntry(const std::string& name, std::uint32_t size, std::string description,
                   const FileAge& age, const std::vector<std::uint16_t>& rates,
                   bool withNewList = true) {
  testing::TempDir dir;
  TextWriter mainList;
  TextWriter newList;
  EXPECT_TRUE(CreateTextWriter(mainList, (dir.path / "main").string()));
  EXPECT_TRUE(CreateTextWriter(newList, (dir.path / "new").string()));
  FileEntry entry;
  entry.record.name = name;
  entry.record.size = size;
  entry.description = std::move(description);
  Written written;
  written.areaByteTotal = 10;
  WriteEntryLines(entry, age, rates, mainList, withNewList ? &newList : nullptr,
                  written.areaByteTotal);
  EXPECT_TRUE(CloseTextWriter(mainList));
  EXPECT_TRUE(CloseTextWriter(newList));
  written.mainList = testing::ReadFile(dir.path / "main");
  written.newList = testing::ReadFile(dir.path / "new");
  return written;
}

FileAge Age(char marker, bool isNew) {
  FileAge age;
  age.day = 14;
  age.month = 3;
  age.year2 = 95;
  age.marker = marker;
  age.isNew = isNew;
  return age;
}

TEST(WriteEntryLines, WorkedExampleInBothLists) {
  const Written w = WriteEntry(
      "UTILS.ZIP", 100000,
      "Sammlung kleiner Hilfsprogramme fuer die Mailbox mit deutscher Anleitung und Beispielen",
      Age('+', true), {2400, 14400});
  EXPECT_EQ(w.mainList, testing::Crlf(
      "UTILS.ZIP      100000 14.03.95+ Sammlung kleiner Hilfsprogramme fuer die \n"
      "                                Mailbox mit deutscher Anleitung und Beispielen \n"
      "                                (Xfer 2400 - 355 sec ; 14400 - 60 sec )\n"));
  EXPECT_EQ(w.newList, testing::Crlf(
      "UTILS.ZIP      100000 14.03.95  Sammlung kleiner Hilfsprogramme fuer die \n"
      "                                Mailbox mit deutscher Anleitung und Beispielen \n"
      "                                (Xfer 2400 - 355 sec ; 14400 - 60 sec )\n"));
  EXPECT_EQ(w.areaByteTotal, 100010u);
}

TEST(WriteEntryLines, EmptyDescription) {
  const Written w = WriteEntry("A.ZIP", 0, "", Age(' ', true), {});
  EXPECT_EQ(w.mainList, "A.ZIP               0 14.03.95  \r\n");
  EXPECT_EQ(w.newList, "A.ZIP               0 14.03.95  \r\n");
}

TEST(WriteEntryLines, OldFileOrNoNewListWritesTheMainListOnly) {
  EXPECT_EQ(WriteEntry("A.ZIP", 1, "x", Age(' ', false), {}).newList, "");
  EXPECT_EQ(WriteEntry("A.ZIP", 1, "x", Age('*', true), {}, false).newList, "");
  EXPECT_EQ(WriteEntry("A.ZIP", 1, "x", Age('*', true), {}, false).mainList,
            "A.ZIP               1 14.03.95* x\r\n");
}

TEST(WriteEntryLines, WideFieldsPushTheText) {
  const Written w = WriteEntry("A_VERY_LONG_NAME.ZIP", 4294967295u,
                               std::string(50, 'w') + " end", Age('*', false), {});
  EXPECT_EQ(w.mainList, testing::Crlf(
      "A_VERY_LONG_NAME.ZIP 4294967295 14.03.95* " + std::string(46, 'w') + "\n" +
      "                                wwww end\n"));
  EXPECT_EQ(w.areaByteTotal, 4294967305u);  // counted in 64 bits
}

TEST(WriteEntryLines, Wrapping) {
  const std::string prefix = "F.ZIP               5 14.03.95  ";
  const std::string indent(32, ' ');
  struct Case {
    std::string description;
    std::vector<std::string> texts;  // the text of each line after its prefix
  };
  std::string manyWords;
  for (int i = 0; i < 200; ++i) manyWords += "wort" + std::to_string(i % 10) + " ";
  // Seven words of six characters fill a line; the text after the eleventh is lost.
  std::vector<std::string> elevenLines;
  for (int line = 0; line < 11; ++line) {
    std::string text;
    for (int w = 0; w < 7; ++w) text += "wort" + std::to_string((line * 7 + w) % 10) + " ";
    elevenLines.push_back(text);
  }
  const std::vector<Case> cases = {
      {std::string(46, 'a'), {std::string(46, 'a')}},
      {std::string(47, 'a'), {std::string(46, 'a'), "a"}},
      {std::string(46, 'a') + " ", {std::string(46, 'a') + " ", ""}},
      {" " + std::string(46, 'b'), {" ", std::string(46, 'b')}},
      {"  lead", {"  lead"}},
      {std::string(45, 'c') + "  \t\t  " + "rest", {std::string(45, 'c') + "  ", "rest"}},
      {"tab\tinside " + std::string(40, 't'), {"tab\tinside ", std::string(40, 't')}},
      {manyWords, elevenLines},
      {std::string(600, 'n'),
       {std::string(46, 'n'), std::string(46, 'n'), std::string(46, 'n'), std::string(46, 'n'),
        std::string(46, 'n'), std::string(46, 'n'), std::string(46, 'n'), std::string(46, 'n'),
        std::string(46, 'n'), std::string(46, 'n'), std::string(46, 'n')}},
      {"Zeile\neins " + std::string(40, 'z'), {"Zeile\neins ", std::string(40, 'z')}},
  };
  for (const Case& c : cases) {
    std::string expected;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      expected += (i == 0 ? prefix : indent) + c.texts[i] + "\n";
    }
    const Written w = WriteEntry("F.ZIP", 5, c.description, Age(' ', true), {});
    EXPECT_EQ(w.mainList, testing::Crlf(expected)) << c.description;
    EXPECT_EQ(w.newList, testing::Crlf(expected)) << c.description;
  }
}

TEST(WriteEntryLines, NoteWithUnknownSeconds) {
  const Written w = WriteEntry("Z.ZIP", 10, "Text", Age(' ', false), {0});
  EXPECT_EQ(w.mainList, "Z.ZIP              10 14.03.95  Text  (Xfer 0 - ? sec )\r\n");
}

}  // namespace
}  // namespace velkor
