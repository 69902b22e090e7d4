// One stored line of a post, as it lives in the post store.
#ifndef TRAVIK_LOADING_LINE_NODE_H_
#define TRAVIK_LOADING_LINE_NODE_H_

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "loading/stored_text.h"
#include "platform/process/arena.h"

namespace travik {

/// The text of the record that closes every stored post. The record is
/// known as the end by a flag of its own, never by this text, so a capture
/// line that reads "###" is an ordinary line of its post.
inline constexpr std::string_view kEndMarkerText = "###";

/// A line of a post in the arena: six bytes of header and right after them
/// its text of at most 80 CP437 bytes, in one allocation.
///
/// The records of a batch lie one after another in mother-file order, with
/// nothing between them, so the next record begins where this one's text
/// ends, and only the batch's last record says that none follows. Every
/// record of a post points through PrevPost at the first line of the
/// previous post of its batch (null in the batch's first post), as a
/// distance back in bytes. Records are never freed one at a time.
///
/// The header: bytes 0 to 4 hold the distance to PrevPost (0 for none: no
/// record links to itself) in their low 39 bits, and in the top bit the
/// mark of the batch's last record; byte 5 holds the text's length, and in
/// its top bit the end marker's flag.
class LineNode {
 public:
  static constexpr std::size_t kAlignment = 1;
  static constexpr std::size_t kMaxText = kMaxStoredText;
  static constexpr std::size_t kTextOffset = 6;
  /// Bytes a record with a text of n bytes takes in the arena.
  static constexpr std::size_t BytesFor(std::size_t n) { return kTextOffset + n; }

  /// Starts a record in memory of at least BytesFor(0) bytes: no previous
  /// post, no text, and no record after it.
  static LineNode* Create(void* memory) {
    auto* node = new (memory) LineNode;
    std::memset(node->header_, 0, kTextOffset);
    node->header_[kLastAt] = kFlag;
    return node;
  }

  /// Writes the header of a record at `at`, whose text of length bytes
  /// follows it, and which is not the last: the loader's way of storing.
  /// prev_post is the first line of the previous post, or null.
  static LineNode* Place(char* at, const char* prev_post, std::size_t length, bool end_marker) {
    const std::uint64_t distance =
        prev_post == nullptr ? 0 : static_cast<std::uint64_t>(at - prev_post);
    const std::uint64_t header =
        distance | static_cast<std::uint64_t>(length | (end_marker ? kFlag : 0u)) << 40;
    std::memcpy(at, &header, kTextOffset);
    return std::launder(reinterpret_cast<LineNode*>(at));
  }

  /// Place for a text written after the header: the header goes as one
  /// 8-byte store whose last two bytes fall where the text begins.
  static LineNode* PlaceBeforeText(char* at, const char* prev_post, std::size_t length) {
    const std::uint64_t distance =
        prev_post == nullptr ? 0 : static_cast<std::uint64_t>(at - prev_post);
    const std::uint64_t header = distance | static_cast<std::uint64_t>(length) << 40;
    std::memcpy(at, &header, sizeof header);
    return std::launder(reinterpret_cast<LineNode*>(at));
  }

  LineNode* PrevPost() const {
    const std::uint64_t distance = Field() & kDistanceBits;
    if (distance == 0) return nullptr;
    return At(-static_cast<std::ptrdiff_t>(distance));
  }
  /// The record right behind this one, or null after the batch's last.
  LineNode* Next() const {
    if ((header_[kLastAt] & kFlag) != 0) return nullptr;
    return At(static_cast<std::ptrdiff_t>(BytesFor(Length())));
  }
  /// node lies before this record, in the same reservation.
  void SetPrevPost(const LineNode* node) {
    const std::uint64_t distance =
        node == nullptr ? 0
                        : static_cast<std::uint64_t>(reinterpret_cast<const char*>(this) -
                                                     reinterpret_cast<const char*>(node));
    const std::uint64_t field = (Field() & ~kDistanceBits) | distance;
    std::memcpy(header_, &field, kLengthAt);
  }
  /// Says whether a record follows: node is null for the batch's last
  /// record, and otherwise the record right behind this one, which is
  /// where Next finds it.
  void SetNext(const LineNode* node) {
    assert(node == nullptr ||
           reinterpret_cast<const char*>(node) ==
               reinterpret_cast<const char*>(this) + BytesFor(Length()));
    header_[kLastAt] = static_cast<unsigned char>(
        (header_[kLastAt] & ~kFlag) | (node == nullptr ? kFlag : 0u));
  }

  std::size_t Length() const { return header_[kLengthAt] & ~kFlag; }
  /// Sets the text's length; the record is an ordinary line.
  void SetLength(std::size_t n) { header_[kLengthAt] = static_cast<unsigned char>(n); }
  std::string_view Text() const {
    return {reinterpret_cast<const char*>(this) + kTextOffset, Length()};
  }
  char* MutableText() { return reinterpret_cast<char*>(this) + kTextOffset; }
  /// True for the record that closes a post.
  bool IsEndMarker() const { return (header_[kLengthAt] & kFlag) != 0; }
  void MarkAsEnd() { header_[kLengthAt] |= kFlag; }

 private:
  LineNode() {}  // only Create and Place make records

  static_assert(std::endian::native == std::endian::little, "the header is read little-endian");
  static constexpr std::size_t kLastAt = 4;
  static constexpr std::size_t kLengthAt = 5;
  static constexpr unsigned char kFlag = 0x80;
  static constexpr std::uint64_t kDistanceBits = (std::uint64_t{1} << 39) - 1;
  static_assert(kMaxText < kFlag, "the length byte holds the flag above any length");
  static_assert(Arena::kMaxReservation <= kDistanceBits, "a distance within the arena fits");

  std::uint64_t Field() const {
    std::uint64_t field = 0;
    std::memcpy(&field, header_, kLengthAt);
    return field;
  }
  LineNode* At(std::ptrdiff_t bytes) const {
    return reinterpret_cast<LineNode*>(const_cast<char*>(reinterpret_cast<const char*>(this)) +
                                       bytes);
  }

  // The record is a byte array, so that it has no padding for the text
  // to overlap and may sit at any address.
  unsigned char header_[kTextOffset];
};

}  // namespace travik

#endif  // TRAVIK_LOADING_LINE_NODE_H_
