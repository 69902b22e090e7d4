#include "loading/log_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace travik {

namespace {

// Bits of masks from pos on: bit 0 of the result stands for byte pos.
std::uint64_t Window(const std::uint64_t* bits, std::size_t pos) {
  const std::size_t word = pos / 64;
  const unsigned shift = pos % 64;
  return (bits[word] >> shift) | ((bits[word + 1] << 1) << (63 - shift));
}

}  // namespace

LogReader::LogReader(std::unique_ptr<InputFile> file, std::size_t buffer_size,
                     ReadAhead::Mode mode)
    : blocks_(std::move(file), std::max<std::size_t>(buffer_size, 1), kFront, kBack, mode) {
  const std::size_t bytes = kFront + std::max<std::size_t>(buffer_size, 1);
  // Words for the front, the data and its overrun, and the one more that a
  // window at the end of the data reaches into.
  const std::size_t words = (bytes + 63) / 64 + 2;
  crs_.assign(words, 0);
  special_.assign(words, 0);
  fresh_masks_ = {crs_.data() + kFront / 64, special_.data() + kFront / 64};
  // Every byte may be listed, and the bytes up to the end of the last
  // word; then the entries written past them. Not zeroed: pages are only
  // taken as the lists grow into them.
  line_ends_.reset(new std::uint32_t[bytes + 64 + kListOverrun]);
  specials_.reset(new std::uint32_t[bytes + 64 + kListOverrun]);
  // Before the first block: no line, and no quiet line either.
  line_ends_[0] = 0;
  specials_[0] = 0;
}

bool LogReader::Refill() {
  const ReadAhead::Block block = blocks_.Next();
  if (block.size == 0) {
    eof_ = true;
    return false;
  }
  // The unread bytes, at most an unfinished line and its CR, go in front
  // of the new block, and their mask bits with them: they were classified
  // and translated when they came. The bits are taken before the new
  // block's overwrite them.
  const std::size_t carry = end_ - pos_;
  const std::size_t carry_at = kFront - carry;
  const std::size_t first_word = carry_at / 64;
  const unsigned shift = carry_at % 64;
  std::uint64_t* const masks[2] = {crs_.data(), special_.data()};
  std::uint64_t carried[2][kFront / 64] = {};
  for (std::size_t m = 0; m < 2; ++m) {
    for (std::size_t word = first_word; word < kFront / 64; ++word) {
      // Bit b of this word stands for carried byte 64 * word + b - carry_at.
      carried[m][word] = 64 * word >= carry_at ? Window(masks[m], pos_ + 64 * word - carry_at)
                                               : Window(masks[m], pos_) << shift;
    }
  }
  char* const buffer = block.data - kFront;
  if (carry > 0) std::memcpy(buffer + carry_at, block_ + pos_, carry);

  // The carried bytes' CRs and special bytes are listed first, then the
  // new block's, as it is classified; what lies past the data goes again.
  std::uint32_t* crs_end = ListSparseBits(carried[0] + first_word, kFront / 64 - first_word,
                                          static_cast<std::uint32_t>(64 * first_word),
                                          line_ends_.get());
  std::uint32_t* specials_end = ListSparseBits(carried[1] + first_word, kFront / 64 - first_word,
                                               static_cast<std::uint32_t>(64 * first_word),
                                               specials_.get());
  const std::size_t size = ClassifyAndList(block.data, block.size, fresh_masks_, kFront,
                                           &crs_end, &specials_end);
  if (size < block.size) eof_ = true;  // a Ctrl-Z: nothing after it counts
  for (std::size_t m = 0; m < 2; ++m) {
    for (std::size_t word = first_word; word < kFront / 64; ++word) masks[m][word] = carried[m][word];
  }
  block_offset_ = read_offset_ - kFront;
  read_offset_ += block.size;
  block_ = buffer;
  pos_ = carry_at;
  end_ = kFront + size;
  // The end of the data is listed as a CR, and a mark past it ends the
  // special bytes.
  while (crs_end != line_ends_.get() && crs_end[-1] >= end_) --crs_end;
  while (specials_end != specials_.get() && specials_end[-1] >= end_) --specials_end;
  *crs_end = static_cast<std::uint32_t>(end_);
  *specials_end = static_cast<std::uint32_t>(end_ + 1);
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
  line_ends_[0] = 0;
  specials_[0] = 0;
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
