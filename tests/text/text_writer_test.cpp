/*
 * Writes text through a TextWriter and compares the resulting file byte by byte with the expected
 * content. The order is create, write, close: the file is read back after CloseTextWriter, whose
 * result also tells whether the output reached its target. Failure is covered at both ends, from a
 * path that cannot be opened to a device without room.
 */
#include "text/text_writer.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace velkor {
namespace {

TEST(TextWriter, LineEndsBecomeCrLfAndOtherBytesStay) {
  testing::TempDir dir;
  const std::string path = (dir.path / "out.txt").string();
  TextWriter writer;
  ASSERT_TRUE(CreateTextWriter(writer, path));
  Write(writer, "a\nb");
  // The explicit length of 4 keeps the zero byte, which would otherwise end the string right after
  // the CR.
  Write(writer, std::string("\r\0\xFF\n", 4));
  Write(writer, "\n\n");
  EXPECT_TRUE(CloseTextWriter(writer));
  EXPECT_EQ(testing::ReadFile(path), std::string("a\r\nb\r\0\xFF\r\n\r\n\r\n", 13));
}

TEST(TextWriter, LargeOutputIsWrittenWhole) {
  testing::TempDir dir;
  const std::string path = (dir.path / "out.txt").string();
  TextWriter writer;
  ASSERT_TRUE(CreateTextWriter(writer, path));
  std::string expected;
  for (int i = 0; i < 200000; ++i) {
    Write(writer, "0123456789\n");
    expected += "0123456789\r\n";
  }
  EXPECT_TRUE(CloseTextWriter(writer));
  EXPECT_EQ(testing::ReadFile(path), expected);
}

TEST(TextWriter, ExistingFileIsEmptied) {
  testing::TempDir dir;
  const std::string path = (dir.path / "out.txt").string();
  testing::WriteFile(path, "old content that is longer");
  TextWriter writer;
  ASSERT_TRUE(CreateTextWriter(writer, path));
  Write(writer, "new");
  EXPECT_TRUE(CloseTextWriter(writer));
  EXPECT_EQ(testing::ReadFile(path), "new");
}

TEST(TextWriter, CannotCreateInMissingFolderOrOnAFolder) {
  testing::TempDir dir;
  TextWriter writer;
  EXPECT_FALSE(CreateTextWriter(writer, (dir.path / "missing" / "out.txt").string()));
  EXPECT_FALSE(CreateTextWriter(writer, dir.path.string()));
}

TEST(TextWriter, FullDiskIsReportedAtClose) {
  TextWriter writer;
  // On Linux this device opens normally and refuses writes for lack of space, so creation succeeds
  // and the error comes later.
  ASSERT_TRUE(CreateTextWriter(writer, "/dev/full"));
  Write(writer, "something\n");
  EXPECT_FALSE(CloseTextWriter(writer));
}

}  // namespace
}  // namespace velkor
