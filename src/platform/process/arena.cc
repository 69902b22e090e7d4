#include "platform/process/arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace travik {
namespace {

// Pages are handed out as huge pages where the system allows, so that
// filling a batch of many megabytes costs a few page faults instead of one
// for every 4 KiB.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// The smallest reservation tried when a large one is refused (a system
// that counts address space strictly).
constexpr std::size_t kMinReservation = std::size_t{64} << 20;

std::size_t AlignUp(std::size_t n, std::size_t alignment) {
  return (n + alignment - 1) & ~(alignment - 1);
}

}  // namespace

Arena::Arena(std::size_t budget_bytes, std::size_t most_reserved) {
  // Address space is reserved, not memory: pages come from the system at
  // first use. A system that refuses a large reservation gets smaller ones.
  const std::size_t least = std::min(most_reserved, kMinReservation);
  for (std::size_t size = most_reserved; size >= least; size /= 2) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) continue;
    // The usable part starts on a huge-page boundary.
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = AlignUp(start, kHugePage);
    if (aligned > start) munmap(p, aligned - start);
    base_ = reinterpret_cast<char*>(aligned);
    reserved_ = size - (aligned - start);
    madvise(base_, reserved_, MADV_HUGEPAGE);
    // A budget the reservation cannot hold (a limit on the process's
    // address space, say) would let a batch grow until it fails; clamped,
    // the capture is loaded in parts instead.
    budget_ = std::min(budget_bytes, reserved_ - reserved_ / 8);
    return;
  }
  throw std::bad_alloc();
}

Arena::~Arena() { munmap(base_, reserved_); }

void Arena::ThrowOutOfMemory() { throw std::bad_alloc(); }

void Arena::HeapRelease(const Mark& mark) {
  high_water_ = std::max(high_water_, offset_);
  offset_ = mark.offset;
  // The pages of the released part are kept for the next batch, as far as
  // the budget goes: a reload fills them again without faulting every page
  // in anew. Pages beyond the budget (a batch that took more) go back to
  // the system.
  const std::size_t keep = AlignUp(std::max(budget_, offset_), kHugePage);
  if (high_water_ > keep) {
    madvise(base_ + keep, high_water_ - keep, MADV_DONTNEED);
    high_water_ = keep;
  }
}

void Arena::Prefault(const char* from, const char* to) const {
  // Whole huge pages, so that each is taken at once as one; never past
  // the budget, so that warming ahead does not make the store look larger
  // than it may grow.
  const auto base = reinterpret_cast<std::uintptr_t>(base_);
  const std::uintptr_t limit = base + std::min(AlignUp(budget_, kHugePage), reserved_);
  const std::uintptr_t start =
      std::max(base, reinterpret_cast<std::uintptr_t>(from) & ~(kHugePage - 1));
  const std::uintptr_t end = std::min(limit, AlignUp(reinterpret_cast<std::uintptr_t>(to), kHugePage));
  if (start >= end) return;
#ifdef MADV_POPULATE_WRITE
  // A system without this advice simply leaves the pages to the writer.
  madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#endif
}

}  // namespace travik
