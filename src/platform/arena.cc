#include "platform/arena.h"

#include <cassert>
#include <cstdlib>
#include <new>

namespace travik {
namespace {

// Large blocks keep the per-record cost at a pointer bump; a record larger
// than a block gets a block of its own.
constexpr std::size_t kBlockSize = 1 << 20;

std::size_t AlignUp(std::size_t n, std::size_t alignment) {
  return (n + alignment - 1) & ~(alignment - 1);
}

}  // namespace

Arena::Arena(std::size_t budget_bytes) : budget_(budget_bytes) {}

Arena::~Arena() {
  for (const Block& block : blocks_) std::free(block.data);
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
  // Every block starts 16-aligned (malloc), enough for any alignment asked.
  (void)alignment;
  const bool had_block = !blocks_.empty();
  const std::size_t next = had_block ? current_ + 1 : 0;
  // The unused tail of the block left behind still belongs to the store.
  if (had_block) used_ += blocks_[current_].size - offset_;
  // Reuse a block kept from before a release when it is large enough.
  if (next < blocks_.size() && blocks_[next].size < bytes) {
    std::free(blocks_[next].data);
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(next));
  }
  if (next >= blocks_.size()) {
    const std::size_t size = bytes > kBlockSize ? AlignUp(bytes, 16) : kBlockSize;
    char* data = static_cast<char*>(std::malloc(size));
    if (data == nullptr) throw std::bad_alloc();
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
  // Blocks past the mark are kept for reuse but only up to a few, so that a
  // release after a large batch gives memory back to the system.
  constexpr std::size_t kKeepSpareBlocks = 4;
  const std::size_t keep = mark.block + 1 + kKeepSpareBlocks;
  while (blocks_.size() > keep) {
    std::free(blocks_.back().data);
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
