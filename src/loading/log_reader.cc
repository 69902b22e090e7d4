#include "loading/log_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace travik {

class LogReader::BlockLists final : public ReadAhead::BlockWork {
 public:
  // A slot's lists, where the block's own entries begin (each list ends
  // at its mark); and the data's size, short of the block's at a Ctrl-Z.
  struct Lists {
    std::uint32_t* crs;
    std::uint32_t* specials;
    std::size_t size;
  };

  explicit BlockLists(std::size_t block_size)
      : block_size_(block_size),
        crs_(Words(block_size)),
        special_(Words(block_size)) {}

  void BlockRead(std::size_t slot, char* data, std::size_t size) override {
    Slot& lists = slots_[slot];
    // Every byte may be listed, and the bytes up to the end of the last
    // word; then the entries written past them. Not zeroed, and only made
    // for the slots in use: pages are only taken as the lists grow into
    // them.
    const std::size_t entries = kFront + block_size_ + 64 + kListOverrun + 1;
    if (!lists.crs) {
      lists.crs.reset(new std::uint32_t[entries]);
      lists.specials.reset(new std::uint32_t[entries]);
    }
    std::uint32_t* crs = lists.crs.get() + kFront;
    std::uint32_t* specials = lists.specials.get() + kFront;
    const std::size_t kept = ClassifyAndList(data, size, {crs_.data(), special_.data()},
                                             static_cast<std::uint32_t>(kFront), &crs, &specials);
    // What lies past the data goes again. The end of the data is listed
    // as a CR, and a mark past it ends the special bytes.
    const auto end = static_cast<std::uint32_t>(kFront + kept);
    while (crs != lists.crs.get() + kFront && crs[-1] >= end) --crs;
    while (specials != lists.specials.get() + kFront && specials[-1] >= end) --specials;
    *crs = end;
    *specials = end + 1;
    lists.size = kept;
  }

  Lists Of(std::size_t slot) const {
    const Slot& lists = slots_[slot];
    return {lists.crs.get() + kFront, lists.specials.get() + kFront, lists.size};
  }

 private:
  struct Slot {
    std::unique_ptr<std::uint32_t[]> crs, specials;
    std::size_t size = 0;
  };

  // Mask words for a block and its overrun.
  static std::size_t Words(std::size_t block_size) { return (block_size + 63) / 64 + 2; }

  std::size_t block_size_;
  // The masks of the block being classified, one bit a byte from its
  // first: only the thread that reads classifies, one block at a time.
  std::vector<std::uint64_t> crs_, special_;
  Slot slots_[ReadAhead::kMostSlots];
};

LogReader::LogReader(std::unique_ptr<InputFile> file, std::size_t buffer_size,
                     ReadAhead::Mode mode)
    : lists_(std::make_shared<BlockLists>(std::max<std::size_t>(buffer_size, 1))),
      blocks_(std::move(file), std::max<std::size_t>(buffer_size, 1), kFront, kBack, mode,
              lists_) {}

bool LogReader::Refill() {
  const ReadAhead::Block block = blocks_.Next();
  if (block.size == 0) {
    eof_ = true;
    return false;
  }
  // The unread bytes, at most an unfinished line and its CR, go in front
  // of the new block, and their entries in front of its lists: they were
  // classified and translated when they came.
  const BlockLists::Lists lists = lists_->Of(block.slot);
  const std::size_t carry = end_ - pos_;
  const std::size_t carry_at = kFront - carry;
  char* const buffer = block.data - kFront;
  if (carry > 0) std::memcpy(buffer + carry_at, block_ + pos_, carry);
  // The entries from `from` on that lie before end_, moved to just before
  // the block's own entries at `block_entries`: where the list now begins.
  const auto moved = [&](const std::uint32_t* from, std::uint32_t* block_entries) {
    std::size_t n = 0;
    while (from[n] < end_) ++n;
    std::uint32_t* const to = block_entries - n;
    for (std::size_t k = 0; k < n; ++k) {
      to[k] = static_cast<std::uint32_t>(from[k] - pos_ + carry_at);
    }
    return to;
  };
  SkipSpecials();
  line_ends_ = moved(line_ends_ + next_cr_, lists.crs);
  specials_ = moved(specials_ + next_special_, lists.specials);
  if (lists.size < block.size) eof_ = true;  // a Ctrl-Z: nothing after it counts
  block_offset_ = read_offset_ - kFront;
  read_offset_ += block.size;
  block_ = buffer;
  pos_ = carry_at;
  end_ = kFront + lists.size;
  next_cr_ = 0;
  next_special_ = 0;
  return true;
}

void LogReader::StartAgainAt(std::uint64_t offset) {
  HandOut();
  // As before the first block: nothing in hand to carry into the next.
  pos_ = 0;
  end_ = 0;
  eof_ = false;
  block_offset_ = offset;
  read_offset_ = offset;
  line_offset_ = offset;
  next_cr_ = 0;
  next_special_ = 0;
  line_ends_ = kNoLines;
  specials_ = kNoLines;
}

bool LogReader::NothingMore() {
  while (pos_ >= end_) {
    if (eof_ || !Refill()) return true;
  }
  return false;
}

LineView LogReader::LongLine(std::size_t start, LineTraits* traits) {
  std::memcpy(long_line_, block_ + start, kMaxLine);
  line_offset_ = block_offset_ + start;
  TraitsUpTo(start + kMaxLine, traits);

  // Skip up to and including the next CR, and an LF right after it.
  for (;;) {
    const std::size_t cr = line_ends_[next_cr_];
    if (cr < end_) {
      ++next_cr_;
      pos_ = cr + 1;
      if (pos_ < end_ || (!eof_ && Refill() && pos_ < end_)) {
        if (block_[pos_] == '\n') ++pos_;
      }
      break;
    }
    pos_ = end_;
    if (eof_ || !Refill()) break;
  }
  SkipSpecials();
  return LineView({long_line_, kMaxLine}, &handed_out_);
}

LineView LogReader::NextLineSlow(LineTraits* traits) {
  for (;;) {
    const std::size_t start = pos_;
    if (start == end_) {
      if (eof_ || !Refill()) {
        *traits = LineTraits{};
        line_offset_ = block_offset_ + end_;
        return LineView();
      }
      continue;
    }
    // The next CR, or the end of the data, which is listed like one.
    const std::size_t cr = line_ends_[next_cr_];
    const std::size_t length = cr - start;
    const bool at_cr = cr < end_;
    if (length > kMaxLine) return LongLine(start, traits);
    // A line is handed out once the byte after its CR is known (an LF
    // there belongs to it), or when the file ends with it.
    if (!eof_ && (!at_cr || cr + 1 == end_)) {
      Refill();  // or, when the file has ended, look again knowing that
      continue;
    }
    TraitsUpTo(cr, traits);
    line_offset_ = block_offset_ + start;
    if (at_cr) {
      ++next_cr_;
      pos_ = cr + 1 + (cr + 1 < end_ && block_[cr + 1] == '\n');
    } else {
      pos_ = end_;
    }
    return LineView({block_ + start, length}, &handed_out_);
  }
}

}  // namespace travik
