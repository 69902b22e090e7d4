// The heap of the post store: a mark-and-release arena with a byte budget.
#ifndef TRAVIK_PLATFORM_PROCESS_ARENA_H_
#define TRAVIK_PLATFORM_PROCESS_ARENA_H_

#include <cstddef>

namespace travik {

/// Hands out memory by bumping an offset through one large reservation of
/// address space, whose pages are only taken from the system as they are
/// first used. Nothing is freed alone: HeapRelease frees everything
/// allocated since a HeapMark. The budget only steers FreeMemory: an
/// allocation past it still succeeds (and FreeMemory then reports 0), so
/// one record larger than what remains never fails, as long as the
/// reservation holds it. A budget larger than the reservation the system
/// grants is clamped below it (see Arena), so that the store reports
/// itself full before the reservation is used up. Since everything lies
/// in one reservation of at most kMaxReservation bytes, records can refer
/// to one another by distances that fit in a few bytes.
///
/// Besides Allocate, a writer that does not know the size of what it
/// writes may fill the free space from Top() on, up to End(), and then
/// Claim what it wrote.
class Arena {
 public:
  /// A position in the arena; the next allocation after HeapMark starts
  /// exactly at it (when its alignment allows).
  struct Mark {
    std::size_t offset = 0;  // bytes in use when the mark was taken
  };

  static constexpr std::size_t kMaxReservation = std::size_t{8} << 30;

  /// Reserves as much address space as the system grants, up to
  /// most_reserved (tests make it small; at least 4 MiB). The budget is
  /// budget_bytes, or, where that is more than the reservation could hold,
  /// seven eighths of the reservation: the last eighth is room for the
  /// post that is being stored when the budget runs out.
  explicit Arena(std::size_t budget_bytes, std::size_t most_reserved = kMaxReservation);
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  /// bytes of memory, aligned to alignment (a power of two, at most 16).
  /// Throws std::bad_alloc only when the whole reservation is used up.
  /// For tests: the store writes its records from Top() and Claims them.
  void* Allocate(std::size_t bytes, std::size_t alignment = 8) {
    const std::size_t start = (offset_ + alignment - 1) & ~(alignment - 1);
    if (start + bytes > reserved_) ThrowOutOfMemory();
    offset_ = start + bytes;
    return base_ + start;
  }

  /// The first free byte, where the next allocation of alignment 1 begins.
  char* Top() const { return base_ + offset_; }
  /// The end of the reservation: nothing may be written from here on.
  char* End() const { return base_ + reserved_; }
  /// The bytes from Top() up to end, written in place, are in use from now
  /// on.
  void Claim(const char* end) { offset_ = static_cast<std::size_t>(end - base_); }

  Mark HeapMark() const { return Mark{offset_}; }
  /// Frees everything allocated since mark was taken.
  void HeapRelease(const Mark& mark);
  /// Budget minus the bytes in use, or 0 when none remain.
  std::size_t FreeMemory() const { return offset_ >= budget_ ? 0 : budget_ - offset_; }
  /// The bytes in use, and the budget: for tests and benchmarks, which
  /// check and report what the store took.
  std::size_t used() const { return offset_; }
  std::size_t budget() const { return budget_; }

  /// Has the system provide the pages that hold the bytes from `from` to
  /// `to` now, as far as they lie within the budget, so that a writer
  /// that comes later does not wait for them page by page. The contents
  /// stay as they are, and nothing of the arena's own state changes, so
  /// another thread may call this while the owner allocates and writes.
  void Prefault(const char* from, const char* to) const;

  /// Throws std::bad_alloc: the reservation is used up.
  [[noreturn]] static void ThrowOutOfMemory();

 private:
  std::size_t budget_ = 0;
  char* base_ = nullptr;
  std::size_t reserved_ = 0;
  std::size_t offset_ = 0;      // bytes in use from base_
  std::size_t high_water_ = 0;  // bytes from base_ ever handed out since the last trim
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_PROCESS_ARENA_H_
