// The heap of the post store: a mark-and-release arena with a byte budget.
#ifndef TRAVIK_PLATFORM_ARENA_H_
#define TRAVIK_PLATFORM_ARENA_H_

#include <cstddef>
#include <vector>

namespace travik {

/// Hands out memory by bumping a pointer through large blocks. Nothing is
/// freed alone: HeapRelease frees everything allocated since a HeapMark.
/// The budget only steers FreeMemory: an allocation past it still succeeds
/// (and FreeMemory then reports 0), so one record larger than what remains
/// never fails.
class Arena {
 public:
  /// A position in the arena; the next allocation after HeapMark starts
  /// exactly at it.
  struct Mark {
    std::size_t block = 0;
    std::size_t offset = 0;
    std::size_t used = 0;
  };

  explicit Arena(std::size_t budget_bytes);
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  /// bytes of memory aligned to alignof(std::max_align_t) at most 16.
  void* Allocate(std::size_t bytes, std::size_t alignment = 8);
  /// Gives back the tail of the most recent allocation, which must be p;
  /// it keeps its first new_bytes bytes.
  void ShrinkLast(void* p, std::size_t new_bytes);

  Mark HeapMark() const;
  /// Frees everything allocated since mark was taken.
  void HeapRelease(const Mark& mark);
  /// Budget minus the bytes in use, or 0 when none remain.
  std::size_t FreeMemory() const;
  std::size_t used() const { return used_; }
  std::size_t budget() const { return budget_; }

 private:
  struct Block {
    char* data;
    std::size_t size;
  };
  void* AllocateSlow(std::size_t bytes, std::size_t alignment);

  std::size_t budget_;
  std::size_t used_ = 0;
  std::vector<Block> blocks_;
  std::size_t current_ = 0;  // index of the block being filled
  std::size_t offset_ = 0;   // bytes used in it
  char* last_ = nullptr;     // the most recent allocation
  std::size_t last_bytes_ = 0;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_ARENA_H_
