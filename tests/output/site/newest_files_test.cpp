#include "output/site/newest_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace velkor {
namespace {

std::string NameOf(std::uint64_t order) {
  std::string name(1, 'F');
  name += std::to_string(order);
  return name;
}

// Files in board order with the given dates, offered as the walk offers them.
std::vector<std::uint64_t> NewestOrders(const std::vector<std::uint16_t>& dates,
                                        std::size_t capacity) {
  NewestFiles newest;
  newest.capacity = capacity;
  for (std::uint64_t order = 0; order < dates.size(); ++order) {
    if (!IsAmongNewest(newest, dates[order], order)) continue;
    NewestFile file;
    file.packedDate = dates[order];
    file.boardOrder = order;
    file.name = NameOf(order);
    TakeNewest(newest, std::move(file));
    EXPECT_LE(newest.heap.size(), capacity);
  }
  std::vector<std::uint64_t> orders;
  for (const NewestFile& file : NewestFirst(newest)) {
    EXPECT_EQ(file.name, NameOf(file.boardOrder));
    orders.push_back(file.boardOrder);
  }
  EXPECT_TRUE(newest.heap.empty());
  return orders;
}

// The same by sorting the whole board: newest first, one day in board order.
std::vector<std::uint64_t> SortedOrders(const std::vector<std::uint16_t>& dates,
                                        std::size_t capacity) {
  std::vector<std::uint64_t> orders(dates.size());
  for (std::uint64_t i = 0; i < orders.size(); ++i) orders[i] = i;
  std::stable_sort(orders.begin(), orders.end(),
                   [&](std::uint64_t a, std::uint64_t b) { return dates[a] > dates[b]; });
  orders.resize(std::min(capacity, orders.size()));
  return orders;
}

TEST(NewestFiles, NewestFirstWithTiesInBoardOrder) {
  struct Case {
    std::string what;
    std::vector<std::uint16_t> dates;
    std::vector<std::uint64_t> expected;  // board orders, capacity 3
  };
  const std::vector<Case> cases = {
      {"nothing", {}, {}},
      {"fewer than room", {5, 9}, {1, 0}},
      {"newest first", {1, 4, 2, 3}, {1, 3, 2}},
      {"one day in board order", {7, 7, 7, 7, 7}, {0, 1, 2}},
      {"a later file of the last day stays out", {9, 8, 8, 8}, {0, 1, 2}},
      {"a newer file pushes the oldest out", {8, 8, 8, 9}, {3, 0, 1}},
      {"ties at both ends", {3, 5, 3, 5, 4, 5, 3}, {1, 3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NewestOrders(c.dates, 3), c.expected);
    EXPECT_EQ(SortedOrders(c.dates, 3), c.expected);
  }
}

// A board of many files over few days, so that most dates tie: the heap
// gives what a sort of the whole board gives.
TEST(NewestFiles, AgreeWithASortOfTheBoard) {
  std::uint32_t state = 12345;
  for (const std::size_t files : {49u, 50u, 51u, 2500u}) {
    std::vector<std::uint16_t> dates;
    for (std::size_t i = 0; i < files; ++i) {
      state = state * 1103515245u + 12345u;
      dates.push_back(static_cast<std::uint16_t>(0x2000 + (state >> 16) % 40));
    }
    EXPECT_EQ(NewestOrders(dates, NewestFiles::kCapacity), SortedOrders(dates, NewestFiles::kCapacity))
        << files;
  }
}

TEST(NewestFiles, NoRoomTakesNothing) {
  EXPECT_TRUE(NewestOrders({1, 2, 3}, 0).empty());
}

}  // namespace
}  // namespace velkor
