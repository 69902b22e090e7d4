// One stored line of a post, as it lives in the post store.
#ifndef TRAVIK_LOADING_LINE_NODE_H_
#define TRAVIK_LOADING_LINE_NODE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "loading/stored_text.h"

namespace travik {

/// The text of the record that closes every stored post. The record is
/// known as the end by a flag of its own, never by this text, so a capture
/// line that reads "###" is an ordinary line of its post.
inline constexpr std::string_view kEndMarkerText = "###";

/// A line of a post in the arena: two links, a length byte whose top bit
/// marks the end marker, and right after them its text of at most 80 CP437
/// bytes, in one allocation.
/// Records are chained in mother-file order through Next; every record of a
/// post points through PrevPost at the first line of the previous post of
/// its batch (null in the batch's first post). Records are never freed one
/// at a time.
///
/// A link is the distance to the record it designates, in 4-byte steps, in
/// 32 bits (0 for none: no record links to itself). Every record of a batch
/// lies in the arena's one reservation, so each distance fits, and a record
/// costs 9 bytes besides its text instead of 17.
class LineNode {
 public:
  static constexpr std::size_t kAlignment = 4;
  static constexpr std::size_t kMaxText = kMaxStoredText;
  static constexpr std::size_t kTextOffset = 9;
  /// Bytes a record with a text of n bytes takes in the arena.
  static constexpr std::size_t BytesFor(std::size_t n) { return kTextOffset + n; }

  /// Starts a record in memory of at least BytesFor(0) bytes, aligned to
  /// kAlignment: no links, no text.
  static LineNode* Create(void* memory) {
    auto* node = new (memory) LineNode;
    std::memset(node->header_, 0, kTextOffset);
    return node;
  }

  LineNode* PrevPost() const { return Follow(Link(kPrevPostAt)); }
  LineNode* Next() const { return Follow(Link(kNextAt)); }
  void SetPrevPost(const LineNode* node) { SetLink(kPrevPostAt, DistanceTo(node)); }
  void SetNext(const LineNode* node) { SetLink(kNextAt, DistanceTo(node)); }

  std::size_t Length() const { return header_[kLengthAt] & kLengthBits; }
  /// Sets the text's length; the record is an ordinary line.
  void SetLength(std::size_t n) { header_[kLengthAt] = static_cast<unsigned char>(n); }
  std::string_view Text() const {
    return {reinterpret_cast<const char*>(this) + kTextOffset, Length()};
  }
  char* MutableText() { return reinterpret_cast<char*>(this) + kTextOffset; }
  /// True for the record that closes a post.
  bool IsEndMarker() const { return (header_[kLengthAt] & kEndFlag) != 0; }
  void MarkAsEnd() { header_[kLengthAt] |= kEndFlag; }

 private:
  LineNode() {}  // only Create makes records

  LineNode* Follow(std::int32_t distance) const {
    if (distance == 0) return nullptr;
    const char* self = reinterpret_cast<const char*>(this);
    return reinterpret_cast<LineNode*>(const_cast<char*>(self) +
                                       std::ptrdiff_t{distance} * std::ptrdiff_t{kAlignment});
  }
  std::int32_t DistanceTo(const LineNode* node) const {
    if (node == nullptr) return 0;
    const std::ptrdiff_t bytes =
        reinterpret_cast<const char*>(node) - reinterpret_cast<const char*>(this);
    return static_cast<std::int32_t>(bytes / std::ptrdiff_t{kAlignment});
  }

  // The record is a byte array, so that it has no padding for the text
  // to overlap and may sit at any address; links are read and written
  // whole with memcpy.
  static constexpr std::size_t kPrevPostAt = 0;
  static constexpr std::size_t kNextAt = 4;
  static constexpr std::size_t kLengthAt = 8;
  static constexpr unsigned char kEndFlag = 0x80;
  static constexpr unsigned char kLengthBits = 0x7F;
  static_assert(kMaxText <= kLengthBits, "the length byte holds the flag above any length");
  std::int32_t Link(std::size_t at) const {
    std::int32_t distance;
    std::memcpy(&distance, header_ + at, sizeof distance);
    return distance;
  }
  void SetLink(std::size_t at, std::int32_t distance) {
    std::memcpy(header_ + at, &distance, sizeof distance);
  }

  unsigned char header_[kTextOffset];
};

}  // namespace travik

#endif  // TRAVIK_LOADING_LINE_NODE_H_
