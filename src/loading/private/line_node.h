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
  /// The header in front of a line's text, and in front of a post's first
  /// line's or an end marker's.
  static constexpr std::size_t kLineHeader = LineNode::kLineHeader;
  static constexpr std::size_t kWideHeader = LineNode::kWideHeader;
  static_assert(kEndMarkerText.size() == LineNode::kEndMarkerLength);

  /// Writes the header of a line's record at `at`, whose text of length
  /// bytes follows it: a line that is not its post's first.
  static LineNode* PlaceLine(char* at, std::size_t length) {
    assert(length <= kMaxText);
    *at = static_cast<char>(length);
    return std::launder(reinterpret_cast<LineNode*>(at));
  }

  /// The same for a post's first line, which points nowhere until its end
  /// marker is placed (SetPostEnd).
  static LineNode* PlaceFirstLine(char* at, std::size_t length) {
    assert(length <= kMaxText);
    const std::uint64_t header = LineNode::kFirstLineTag | length;
    std::memcpy(at, &header, kWideHeader);
    return std::launder(reinterpret_cast<LineNode*>(at));
  }

  /// Writes the end marker that closes a post at `at`, with its text, as
  /// the last record of the batch so far: a post is whole, and the store
  /// readable, as soon as its end marker is placed. prev_post is the first
  /// line of the previous post, or null. The end marker before it, if any,
  /// must be told that a record follows it (SetNext).
  static LineNode* PlaceEndMarker(char* at, const char* prev_post) {
    const std::uint64_t distance =
        prev_post == nullptr ? 0 : static_cast<std::uint64_t>(at - prev_post);
    const std::uint64_t header = LineNode::kLastEndTag | distance << 8;
    std::memcpy(at, &header, kWideHeader);
    std::memcpy(at + kWideHeader, kEndMarkerText.data(), kEndMarkerText.size());
    return std::launder(reinterpret_cast<LineNode*>(at));
  }

  /// Makes `first`, placed by PlaceFirstLine as the first line of its
  /// post, point ahead at the post's end marker, placed since.
  static void SetPostEnd(LineNode* first, const LineNode* end) {
    const auto distance = static_cast<std::uint64_t>(reinterpret_cast<const char*>(end) -
                                                     reinterpret_cast<const char*>(first));
    const std::uint64_t header = first->Tag() | distance << 8;
    std::memcpy(reinterpret_cast<unsigned char*>(first), &header, kWideHeader);
  }

  /// Says whether a record follows the end marker `record`: next is null
  /// for the batch's last record, and otherwise the record right behind
  /// it, which is where reading finds it.
  static void SetNext(LineNode* record, const LineNode* next) {
    assert(record->IsEndMarker());
    assert(next == nullptr ||
           next == record->At(static_cast<std::ptrdiff_t>(kWideHeader + record->Length())));
    record->tag_ = next == nullptr ? LineNode::kLastEndTag : LineNode::kEndTag;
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
};

}  // namespace travik

#endif  // TRAVIK_LOADING_PRIVATE_LINE_NODE_H_
