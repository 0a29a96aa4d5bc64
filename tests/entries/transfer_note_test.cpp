#include "entries/transfer_note.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace velkor {
namespace {

TEST(TransferFactor, HasItsExactBits) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(TransferFactor()), 0x3FBE1E1E1E1E1E1Fu);
}

TEST(TransferSeconds, Examples) {
  struct Case {
    std::uint32_t size;
    std::uint16_t rate;
    std::optional<std::int32_t> seconds;
  };
  const std::vector<Case> cases = {
      {100000, 2400, 355},
      {100000, 14400, 60},
      {1800, 300, 51},            // q is 50.99999999999999
      {0, 2400, 1},
      {0, 1, 1},
      {4294967295u, 28800, 1267612},
      {4294967295u, 1, std::nullopt},  // beyond the 32-bit range
      {100, 0, std::nullopt},
      {0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TransferSeconds(c.size, c.rate), c.seconds) << c.size << " at " << c.rate;
  }
}

TEST(AppendTransferNote, Forms) {
  std::string text = "Text";
  AppendTransferNote(text, 100000, {2400, 14400});
  EXPECT_EQ(text, "Text  (Xfer 2400 - 355 sec ; 14400 - 60 sec )");
  EXPECT_EQ(text.size() - 4, 41u);

  text.clear();
  AppendTransferNote(text, 0, {2400});
  EXPECT_EQ(text, "  (Xfer 2400 - 1 sec )");

  text.clear();
  AppendTransferNote(text, 5000, {0, 9600});
  EXPECT_EQ(text, "  (Xfer 0 - ? sec ; 9600 - 5 sec )");
}

}  // namespace
}  // namespace velkor
