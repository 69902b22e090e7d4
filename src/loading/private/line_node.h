// The post store's records as only the store's own code handles them: the
// loader writes them, the store's tests read them whole. The layout itself
// is LineNode's (loading/post_store.h).
#ifndef TRAVIK_LOADING_PRIVATE_LINE_NODE_H_
#define TRAVIK_LOADING_PRIVATE_LINE_NODE_H_

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "loading/post_store.h"
#include "loading/stored_text.h"

namespace travik {

/// The text of the record that closes every stored post. The record is
/// known as the end by a flag of its own, never by this text, so a capture
/// line that reads "###" is an ordinary line of its post.
inline constexpr std::string_view kEndMarkerText = "###";

/// Writing and reading LineNode records in the arena, and turning them
/// into the read API's values.
class LineRecords {
 public:
  static constexpr std::size_t kMaxText = kMaxStoredText;
  static constexpr std::size_t kTextOffset = LineNode::kTextOffset;
  /// Bytes a record with a text of n bytes takes in the arena.
  static constexpr std::size_t BytesFor(std::size_t n) { return kTextOffset + n; }

  /// Writes the header of a line's record at `at`, whose text of length
  /// bytes follows it, and which is not the last: the loader's way of
  /// storing. prev_post is the first line of the previous post, or null.
  static LineNode* Place(char* at, const char* prev_post, std::size_t length) {
    const std::uint64_t header = Distance(at, prev_post) | Field(length, LineNode::kLengthAt);
    std::memcpy(at, &header, kTextOffset);
    return std::launder(reinterpret_cast<LineNode*>(at));
  }

  /// Place for a text written after the header: the header goes as one
  /// 8-byte store whose last two bytes fall where the text begins.
  static LineNode* PlaceBeforeText(char* at, const char* prev_post, std::size_t length) {
    const std::uint64_t header = Distance(at, prev_post) | Field(length, LineNode::kLengthAt);
    std::memcpy(at, &header, sizeof header);
    return std::launder(reinterpret_cast<LineNode*>(at));
  }

  /// Writes the end marker that closes a post at `at`, with its text, as
  /// the last record of the batch so far: a post is whole, and the store
  /// readable, as soon as its end marker is placed. The end marker before
  /// it, if any, must be told that a record follows it (SetNext).
  static LineNode* PlaceEndMarker(char* at, const char* prev_post) {
    std::memcpy(at + kTextOffset, kEndMarkerText.data(), kEndMarkerText.size());
    const std::uint64_t header =
        Distance(at, prev_post) | Field(LineNode::kFlag, LineNode::kLastAt) |
        Field(kEndMarkerText.size() | LineNode::kFlag, LineNode::kLengthAt);
    std::memcpy(at, &header, kTextOffset);
    return std::launder(reinterpret_cast<LineNode*>(at));
  }

  /// Makes `first`, placed by Place as the first line of its post, point
  /// ahead at the post's end marker, placed since.
  static void SetPostEnd(LineNode* first, const LineNode* end) {
    const auto distance = static_cast<std::uint64_t>(reinterpret_cast<const char*>(end) -
                                                     reinterpret_cast<const char*>(first));
    const std::uint64_t field = distance | Field(LineNode::kFlag, LineNode::kLastAt);
    std::memcpy(first->header_, &field, LineNode::kLengthAt);
  }

  /// Says whether a record follows `record`: next is null for the batch's
  /// last record, and otherwise the record right behind it, which is where
  /// reading finds it.
  static void SetNext(LineNode* record, const LineNode* next) {
    assert(next == nullptr || next == record->At(static_cast<std::ptrdiff_t>(
                                          BytesFor(record->Length()))));
    unsigned char& last = record->header_[LineNode::kLastAt];
    last = static_cast<unsigned char>((last & ~LineNode::kFlag) |
                                      (next == nullptr ? LineNode::kFlag : 0u));
  }

  static const LineNode* PrevPost(const LineNode* record) { return record->PrevPost(); }
  static bool IsFirstLine(const LineNode* record) { return record->IsFirstLine(); }
  static const LineNode* PostEnd(const LineNode* first) { return first->PostEnd(); }
  static const LineNode* Next(const LineNode* record) { return record->Next(); }
  static std::string_view Text(const LineNode* record) { return record->Text(); }
  static bool IsEndMarker(const LineNode* record) { return record->IsEndMarker(); }

  /// The post whose first line is the record `first`.
  static PostView PostAt(const LineNode* first, std::int64_t number) {
    return PostView(first, number);
  }
  /// The record of a post's first line.
  static const LineNode* FirstRecord(const PostView& post) { return post.first_; }

 private:
  // The distance field of a record at `at` that points back at prev_post.
  static std::uint64_t Distance(const char* at, const char* prev_post) {
    return prev_post == nullptr ? 0 : static_cast<std::uint64_t>(at - prev_post);
  }
  // A byte of the header in its place.
  static std::uint64_t Field(std::size_t byte, std::size_t at) {
    return static_cast<std::uint64_t>(byte) << (8 * at);
  }
};

}  // namespace travik

#endif  // TRAVIK_LOADING_PRIVATE_LINE_NODE_H_
