#include "loading/post_counter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "loading/byte_scan.h"
#include "loading/marker_texts.h"
#include "loading/post_boundaries.h"

namespace travik {

namespace {

constexpr std::size_t kMaxLine = LogReader::kMaxLine;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Room before each block for the unfinished line of the block before,
// which is shorter than a longest line.
constexpr std::size_t kFront = 256;
static_assert(kFront >= kMaxLine);

// The first set bit at or after `from` and before `limit`, or limit.
std::size_t NextSet(const std::uint64_t* bits, std::size_t from, std::size_t limit) {
  if (from >= limit) return limit;
  std::size_t word = from / 64;
  std::uint64_t found = bits[word] & (~std::uint64_t{0} << (from % 64));
  while (found == 0) {
    if (++word * 64 >= limit) return limit;
    found = bits[word];
  }
  return std::min(limit, word * 64 + static_cast<std::size_t>(std::countr_zero(found)));
}

// The last set bit at or after `from` and before `limit`, or kNone.
std::size_t LastSet(const std::uint64_t* bits, std::size_t from, std::size_t limit) {
  if (from >= limit) return kNone;
  std::size_t word = (limit - 1) / 64;
  std::uint64_t found = bits[word] & (~std::uint64_t{0} >> (63 - (limit - 1) % 64));
  while (found == 0) {
    if (word == 0 || (word - 1) * 64 + 63 < from) return kNone;
    found = bits[--word];
  }
  const std::size_t at = word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(found));
  return at >= from ? at : kNone;
}

}  // namespace

PostCounter::PostCounter(std::unique_ptr<InputFile> mother, std::size_t buffer_size,
                         ReadAhead::Mode mode)
    : blocks_(std::move(mother), std::max<std::size_t>(buffer_size, 1), kFront,
              kClassifyOverrun + 1, mode) {
  const std::size_t words = (kFront + std::max<std::size_t>(buffer_size, 1) + 63) / 64 + 1;
  crs_.assign(words, 0);
  markers_.assign(words, 0);
  carry_.reserve(kFront);
}

std::int64_t PostCounter::CountPosts() {
  std::uint64_t read_offset = 0;
  const LineMasks masks{crs_.data(), markers_.data()};
  for (;;) {
    const ReadAhead::Block block = blocks_.Next();
    const std::size_t carried = carry_.size();
    const std::uint64_t offset = read_offset - carried;
    if (block.size == 0) {
      // The unfinished line is the file's last.
      if (carried > 0) {
        carry_.resize(carried + kClassifyOverrun + 1);
        const std::size_t size = MarkLinesAndMarkers(carry_.data(), carried, masks);
        ScanBlock(carry_.data(), size, offset, true);
        carry_.clear();
      }
      return posts_;
    }
    char* const data = block.data - carried;
    std::memcpy(data, carry_.data(), carried);
    carry_.clear();
    read_offset += block.size;
    const std::size_t size = carried + block.size;
    const std::size_t ctrl_z = MarkLinesAndMarkers(data, size, masks);
    // Nothing after a Ctrl-Z counts.
    const bool at_end = ctrl_z < size;
    ScanBlock(data, ctrl_z, offset, at_end);
    if (at_end) return posts_;
  }
}

void PostCounter::ScanBlock(const char* data, std::size_t size, std::uint64_t offset,
                            bool at_end) {
  const std::uint64_t* const crs = crs_.data();
  const std::uint64_t* const markers = markers_.data();
  const auto after_line = [&](std::size_t cr, bool looked_at) {
    std::size_t next = cr + 1;
    if (next < size) {
      if (data[next] == '\n') ++next;
    } else if (!at_end) {
      lf_may_follow_ = true;
    }
    if (looked_at) next_line_offset_ = offset + next;
    return next;
  };

  std::size_t pos = 0;  // where a line begins
  if (in_long_line_) {
    const std::size_t cr = NextSet(crs, 0, size);
    if (cr == size) return;
    in_long_line_ = false;
    pos = after_line(cr, looked_at_long_line_);
  } else if (lf_may_follow_) {
    lf_may_follow_ = false;
    if (size > 0 && data[0] == '\n') {
      pos = 1;
      if (next_line_offset_ == offset) next_line_offset_ = offset + 1;
    }
  }

  for (;;) {
    const std::size_t marker = NextSet(markers, pos, size);
    if (marker == size) break;
    // The marker byte counts only among the first kMaxLine bytes of its
    // line, which begins after the last CR before it (and an LF right
    // after that CR): a CR further back than that cannot make it count.
    const std::size_t lowest = marker - pos > kMaxLine + 1 ? marker - (kMaxLine + 1) : pos;
    const std::size_t cr_before = LastSet(crs, lowest, marker);
    const std::size_t start =
        cr_before == kNone ? pos : cr_before + 1 + (data[cr_before + 1] == '\n');
    const std::size_t cr = NextSet(crs, marker, size);
    if (marker - start >= kMaxLine) {
      // A long line, whose kept bytes hold no marker byte.
      if (cr == size) {
        if (!at_end) EnterLongLine(false);
        return;
      }
      pos = after_line(cr, false);
      continue;
    }
    if (cr == size && !at_end) {
      if (size - start >= kMaxLine) {
        // The line goes on in the next block, but its kept bytes are here.
        LookAt(std::string_view(data + start, kMaxLine), offset + start);
        EnterLongLine(true);
      } else {
        carry_.assign(data + start, data + size);
      }
      return;
    }
    LookAt(std::string_view(data + start, std::min(cr - start, kMaxLine)), offset + start);
    if (cr == size) return;
    pos = after_line(cr, true);
  }

  // No marker byte is left in the block: only the unfinished last line
  // goes on, unless it is longer than a longest line already.
  if (at_end) return;
  const std::size_t cr = LastSet(crs, pos, size);
  std::size_t start = pos;
  if (cr != kNone) {
    start = after_line(cr, false);
    if (start == size) return;
  }
  if (size - start >= kMaxLine) {
    EnterLongLine(false);
  } else {
    carry_.assign(data + start, data + size);
  }
}

void PostCounter::LookAt(std::string_view line, std::uint64_t offset) {
  if (place_ == Place::kInComments) {
    // The comment block goes on only from the line right after the last.
    if (offset == next_line_offset_ && line.starts_with(kCommentLineStart)) return;
    place_ = Place::kBetweenPosts;
  }
  const std::optional<PostStartMatch> start = FindPostStart(line);
  if (!start) {
    if (place_ == Place::kInBody && IsPostEndLine(line)) {
      place_ = tcl_post_ ? Place::kInComments : Place::kBetweenPosts;
    }
    return;
  }
  // A start line begins a post wherever it stands, and ends it at once
  // only when it is an end line as read and as cut.
  ++posts_;
  tcl_post_ = start->kind == kKindTcl;
  const bool ends = IsPostEndLine(line) && IsPostEndLine(line.substr(start->cut));
  place_ = !ends ? Place::kInBody : tcl_post_ ? Place::kInComments : Place::kBetweenPosts;
}

}  // namespace travik
