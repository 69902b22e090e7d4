#include "platform/process/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace travik {
namespace {

// Fills each allocation with a pattern and checks every byte afterwards, so
// that overlapping allocations or a release that frees too much show up.
TEST(ArenaTest, AllocationsNeverOverlap) {
  Arena arena(64u << 20);
  std::vector<std::pair<char*, std::size_t>> allocated;
  for (std::size_t i = 0; i < 20000; ++i) {
    const std::size_t size = (i % 97) + 1 + (i % 1000 == 0 ? 3u << 20 : 0);
    char* p = static_cast<char*>(arena.Allocate(size));
    ASSERT_EQ(0u, reinterpret_cast<std::uintptr_t>(p) % 8);
    std::memset(p, static_cast<int>(i % 251), size);
    allocated.emplace_back(p, size);
  }
  for (std::size_t i = 0; i < allocated.size(); ++i) {
    for (std::size_t j = 0; j < allocated[i].second; ++j) {
      ASSERT_EQ(static_cast<char>(i % 251), allocated[i].first[j]) << i;
    }
  }
}

TEST(ArenaTest, ReleaseFreesExactlyWhatCameAfterTheMark) {
  Arena arena(1u << 20);
  char* kept = static_cast<char*>(arena.Allocate(100));
  std::memset(kept, 'k', 100);
  const std::size_t free_at_mark = arena.FreeMemory();
  const Arena::Mark mark = arena.HeapMark();
  char* first = static_cast<char*>(arena.Allocate(40));
  for (int i = 0; i < 5000; ++i) arena.Allocate(500);  // into further blocks
  EXPECT_EQ(0u, arena.FreeMemory());                    // past the budget
  arena.HeapRelease(mark);
  EXPECT_EQ(free_at_mark, arena.FreeMemory());
  // The first allocation after a mark starts exactly where the one after
  // the same mark started before.
  EXPECT_EQ(first, arena.Allocate(40));
  for (int i = 0; i < 100; ++i) EXPECT_EQ('k', kept[i]);
}

TEST(ArenaTest, FreeMemoryCountsTheBudgetDown) {
  Arena arena(1000);
  EXPECT_EQ(1000u, arena.FreeMemory());
  char* p = static_cast<char*>(arena.Allocate(96));
  EXPECT_EQ(904u, arena.FreeMemory());
  // Bytes written in place from the top are in use once claimed.
  EXPECT_EQ(p + 96, arena.Top());
  std::memset(arena.Top(), 'w', 24);
  arena.Claim(arena.Top() + 24);
  EXPECT_EQ(880u, arena.FreeMemory());
  void* q = arena.Allocate(8, 1);
  EXPECT_EQ(p + 120, q);
  // One record larger than all that remains still succeeds.
  char* big = static_cast<char*>(arena.Allocate(5000));
  big[4999] = 'x';
  EXPECT_EQ(0u, arena.FreeMemory());
}

TEST(ArenaTest, MarkOnAnEmptyArenaReleasesEverything) {
  Arena arena(1u << 20);
  const Arena::Mark mark = arena.HeapMark();
  char* first = static_cast<char*>(arena.Allocate(10));
  arena.Allocate(2u << 20);
  arena.HeapRelease(mark);
  EXPECT_EQ(1u << 20, arena.FreeMemory());
  EXPECT_EQ(first, arena.Allocate(10));
}

// A budget larger than the address space the system grants (here a
// reservation held to 16 MiB) is clamped, so that the store reports itself
// full while the reservation still holds the post being stored; a budget
// within the reservation stays as given.
TEST(ArenaTest, ABudgetTheReservationCannotHoldIsClampedBelowIt) {
  constexpr std::size_t kReserved = std::size_t{16} << 20;
  Arena clamped(std::size_t{100} << 30, kReserved);
  EXPECT_LE(clamped.budget(), kReserved - kReserved / 8);
  EXPECT_GE(clamped.budget(), kReserved / 2);
  clamped.Allocate(clamped.budget());
  EXPECT_EQ(0u, clamped.FreeMemory());
  // An eighth of the reservation is left for the post that crosses the
  // budget.
  static_cast<char*>(clamped.Allocate(kReserved / 16, 1))[kReserved / 16 - 1] = 'x';

  EXPECT_EQ(1000u, Arena(1000, kReserved).budget());
}

// Making pages present, also from another thread while the owner writes,
// changes no byte.
TEST(ArenaTest, PrefaultKeepsWhatIsWritten) {
  Arena arena(8u << 20);
  char* first = static_cast<char*>(arena.Allocate(3u << 20, 1));
  std::memset(first, 'a', 3u << 20);
  std::thread warm([&] { arena.Prefault(first, first + (16u << 20)); });
  char* second = static_cast<char*>(arena.Allocate(4u << 20, 1));
  std::memset(second, 'b', 4u << 20);
  warm.join();
  for (std::size_t i = 0; i < (3u << 20); i += 4093) ASSERT_EQ('a', first[i]) << i;
  for (std::size_t i = 0; i < (4u << 20); i += 4093) ASSERT_EQ('b', second[i]) << i;
  EXPECT_EQ(first + (7u << 20), arena.Top());
}

}  // namespace
}  // namespace travik
