#include "output/site/row_spool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "text/folders.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

struct Record {
  char kind;
  std::string bytes;
  bool operator==(const Record&) const = default;
};

std::vector<Record> ReadBack(RowSpool& spool) {
  std::vector<Record> records;
  EXPECT_TRUE(RewindRowSpool(spool));
  Record record;
  while (NextSpooledRecord(spool, record.kind, record.bytes)) records.push_back(record);
  return records;
}

TEST(RowSpool, RecordsComeBackInOrderAndLeaveNoFile) {
  testing::TempDir dir;
  const int folder = OpenFolder(dir.path.string());
  ASSERT_GE(folder, 0);
  std::vector<Record> written = {{'A', "<a href=\"x.html\">X</a>"}, {'F', ""}, {'F', "\n"}};
  // Records across the buffer's edge, and one far longer than the buffer.
  for (int i = 0; i < 3000; ++i) written.push_back({'F', std::string(40 + i % 50, 'a' + i % 26)});
  written.push_back({'\0', std::string(RowSpool::kBufferSize * 3 + 7, '\xFF')});
  written.push_back({'A', std::string("mit\0Null", 8)});
  {
    RowSpool spool;
    ASSERT_TRUE(OpenRowSpool(spool, folder));
    for (const Record& record : written) SpoolRecord(spool, record.kind, record.bytes);
    EXPECT_TRUE(fs::is_empty(dir.path));
    EXPECT_EQ(ReadBack(spool), written);
    EXPECT_FALSE(spool.failed);
    // Read once more, from the start.
    EXPECT_EQ(ReadBack(spool).size(), written.size());
  }
  EXPECT_TRUE(fs::is_empty(dir.path));
  close(folder);
}

TEST(RowSpool, EmptySpool) {
  testing::TempDir dir;
  const int folder = OpenFolder(dir.path.string());
  RowSpool spool;
  ASSERT_TRUE(OpenRowSpool(spool, folder));
  EXPECT_TRUE(ReadBack(spool).empty());
  EXPECT_FALSE(spool.failed);
  close(folder);
}

// Bytes that no run wrote as records: a length past the longest record, and
// a record cut short. Reading stops there and says so.
TEST(RowSpool, RecordsNotWrittenWholeStopTheReading) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {std::string("F\x02\x00\x00\x00ok", 7) + std::string("F\xFF\xFF\xFF\x7F", 5), 1},
      {std::string("F\x05\x00\x00\x00" "ab", 7), 0},
      {std::string("F\x02\x00", 3), 0},
  };
  for (const auto& [bytes, whole] : cases) {
    testing::TempDir dir;
    const int folder = OpenFolder(dir.path.string());
    RowSpool spool;
    ASSERT_TRUE(OpenRowSpool(spool, folder));
    ASSERT_EQ(write(spool.fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(ReadBack(spool).size(), whole);
    EXPECT_TRUE(spool.failed);
    close(folder);
  }
}

}  // namespace
}  // namespace velkor
