/*
 * Sends bytes through a real file and a TextReader and compares the pieces that come out. A piece
 * ends after a newline, at 500 characters or at the end of the text, whichever comes first.
 * Reading goes on until ReadTextPiece returns false.
 */
#include "text/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "text/input_file.h"

namespace velkor {
namespace {

std::vector<std::string> Pieces(const std::string& bytes) {
  testing::TempDir dir;
  testing::WriteFile(dir.path / "t.txt", bytes);
  FileHandle file = OpenInputFile((dir.path / "t.txt").string());
  EXPECT_TRUE(file);
  // The reader works on the handle's file, so the handle has to stay open until the last piece is
  // read.
  TextReader reader = MakeTextReader(file.get());
  std::vector<std::string> pieces;
  std::string piece;
  while (ReadTextPiece(reader, piece)) pieces.push_back(piece);
  return pieces;
}

TEST(TextReader, CarriageReturnsLineEndsAndCtrlZ) {
  struct Case {
    std::string bytes;
    std::vector<std::string> pieces;
  };
  // The byte after a dropped carriage return is kept, even if it is another one: of four in a row
  // the first and third go, and two stay.
  const std::vector<Case> cases = {
      {"", {}},
      {"one\ntwo\n", {"one\n", "two\n"}},
      {"one\r\ntwo", {"one\n", "two"}},
      {"a\r\r\nb\n", {"a\r\n", "b\n"}},            // of two CRs only the first goes
      {"a\r\r\r\r\n", {"a\r\r\n"}},
      {"a\rb\n", {"ab\n"}},
      {"keep\x1Alost\nlost\n", {"keep"}},          // Ctrl-Z ends the text
      {"\x1A", {}},
      {"line\n\x1A\n", {"line\n"}},
      {std::string("nul\0byte\n", 9), {std::string("nul\0byte\n", 9)}},
      {"\n\n", {"\n", "\n"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pieces(c.bytes), c.pieces) << "input: " << c.bytes;
  }
}

TEST(TextReader, LongLinesArriveInPiecesOf500) {
  // 500 characters fill a piece and leave the newline for the next; after 499 the newline is the
  // 500th and still fits.
  const std::string line500(500, 'x');
  EXPECT_EQ(Pieces(line500 + "\n"), (std::vector<std::string>{line500, "\n"}));
  EXPECT_EQ(Pieces(std::string(499, 'y') + "\n"),
            (std::vector<std::string>{std::string(499, 'y') + "\n"}));
  const std::string line1200(1200, 'z');
  EXPECT_EQ(Pieces(line1200 + "\n"),
            (std::vector<std::string>{std::string(500, 'z'), std::string(500, 'z'), std::string(200, 'z') + "\n"}));
  // Dropped carriage returns do not count toward the 500.
  std::string crs;
  for (int i = 0; i < 500; ++i) crs += "\rq";
  EXPECT_EQ(Pieces(crs + "\n"), (std::vector<std::string>{std::string(500, 'q'), "\n"}));
}

TEST(TextReader, LargeFileIsStreamedWhole) {
  std::string big;
  // Numbered lines, about 500 KB in all, so that a lost, doubled or misplaced line changes the
  // joined text.
  for (int i = 0; i < 40000; ++i) big += "Zeile " + std::to_string(i) + "\r\n";
  std::string joined;
  for (const std::string& piece : Pieces(big)) joined += piece;
  std::string expected;
  for (int i = 0; i < 40000; ++i) expected += "Zeile " + std::to_string(i) + "\n";
  EXPECT_EQ(joined, expected);
}

}  // namespace
}  // namespace velkor
