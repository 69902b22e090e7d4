#include "platform/arena.h"

#include <sys/mman.h>

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace travik {
namespace {

// Large blocks keep the per-record cost at a pointer bump; a record larger
// than a block gets a block of its own. Blocks are whole huge pages, so
// that filling a batch of many megabytes costs a few page faults instead
// of one for every 4 KiB.
constexpr std::size_t kHugePage = 2u << 20;
constexpr std::size_t kBlockSize = 4u << 20;

std::size_t AlignUp(std::size_t n, std::size_t alignment) {
  return (n + alignment - 1) & ~(alignment - 1);
}

// size bytes (a multiple of kHugePage) starting on a huge-page boundary.
char* MapBlock(std::size_t size) {
  const std::size_t span = size + kHugePage;
  void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t aligned = AlignUp(start, kHugePage);
  if (aligned > start) munmap(p, aligned - start);
  const std::size_t tail = start + span - (aligned + size);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
  char* block = reinterpret_cast<char*>(aligned);
  madvise(block, size, MADV_HUGEPAGE);
  return block;
}

void UnmapBlock(char* data, std::size_t size) { munmap(data, size); }

}  // namespace

Arena::Arena(std::size_t budget_bytes) : budget_(budget_bytes) {}

Arena::~Arena() {
  for (const Block& block : blocks_) UnmapBlock(block.data, block.size);
}

void* Arena::Allocate(std::size_t bytes, std::size_t alignment) {
  assert(alignment > 0 && (alignment & (alignment - 1)) == 0 && alignment <= 16);
  if (current_ < blocks_.size()) {
    const std::size_t start = AlignUp(offset_, alignment);
    if (start + bytes <= blocks_[current_].size) {
      used_ += start - offset_ + bytes;
      offset_ = start + bytes;
      last_ = blocks_[current_].data + start;
      last_bytes_ = bytes;
      return last_;
    }
  }
  return AllocateSlow(bytes, alignment);
}

void* Arena::AllocateSlow(std::size_t bytes, std::size_t alignment) {
  // Every block starts on a page boundary, enough for any alignment asked.
  (void)alignment;
  const bool had_block = !blocks_.empty();
  const std::size_t next = had_block ? current_ + 1 : 0;
  // The unused tail of the block left behind still belongs to the store.
  if (had_block) used_ += blocks_[current_].size - offset_;
  // Reuse a block kept from before a release when it is large enough.
  if (next < blocks_.size() && blocks_[next].size < bytes) {
    UnmapBlock(blocks_[next].data, blocks_[next].size);
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(next));
  }
  if (next >= blocks_.size()) {
    const std::size_t size = bytes > kBlockSize ? AlignUp(bytes, kHugePage) : kBlockSize;
    char* data = MapBlock(size);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(next), Block{data, size});
  }
  current_ = next;
  offset_ = bytes;
  used_ += bytes;
  last_ = blocks_[current_].data;
  last_bytes_ = bytes;
  return last_;
}

void Arena::ShrinkLast(void* p, std::size_t new_bytes) {
  assert(p == last_ && new_bytes <= last_bytes_);
  (void)p;
  const std::size_t freed = last_bytes_ - new_bytes;
  offset_ -= freed;
  used_ -= freed;
  last_bytes_ = new_bytes;
}

Arena::Mark Arena::HeapMark() const {
  return Mark{current_, blocks_.empty() ? 0 : offset_, used_};
}

void Arena::HeapRelease(const Mark& mark) {
  // The blocks past the mark are kept for the next batch, as far as the
  // budget goes: their pages are in memory already, and a reload fills
  // them again without faulting every page in anew. Beyond the budget
  // (a batch that took more), blocks go back to the system.
  std::size_t kept = 0;
  std::size_t keep = 0;
  while (keep < blocks_.size() && (keep <= mark.block || kept < budget_)) {
    kept += blocks_[keep].size;
    ++keep;
  }
  while (blocks_.size() > keep) {
    UnmapBlock(blocks_.back().data, blocks_.back().size);
    blocks_.pop_back();
  }
  current_ = mark.block;
  offset_ = mark.offset;
  used_ = mark.used;
  last_ = nullptr;
  last_bytes_ = 0;
}

std::size_t Arena::FreeMemory() const {
  return used_ >= budget_ ? 0 : budget_ - used_;
}

}  // namespace travik
