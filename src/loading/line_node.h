// One stored line of a post, as it lives in the post store.
#ifndef TRAVIK_LOADING_LINE_NODE_H_
#define TRAVIK_LOADING_LINE_NODE_H_

#include <cstdint>
#include <string_view>

namespace travik {

/// The text that closes every stored post. A mother-file line that reads
/// "###" after cleaning is, by design, taken for the end of its post.
inline constexpr std::string_view kEndMarkerText = "###";

/// A line of a post in the arena. The record is followed in the same
/// allocation by its text of at most 80 CP437 bytes. Records are chained in
/// mother-file order through Next; every record of a post points through
/// PrevPost at the first line of the previous post of its batch (null in
/// the batch's first post). Records are never freed one at a time.
struct LineNode {
  LineNode* PrevPost;
  LineNode* Next;
  std::uint8_t Length;

  std::string_view Text() const {
    return {reinterpret_cast<const char*>(this) + kTextOffset, Length};
  }
  char* MutableText() { return reinterpret_cast<char*>(this) + kTextOffset; }
  bool IsEndMarker() const { return Text() == kEndMarkerText; }

  static constexpr std::size_t kMaxText = 80;
  static constexpr std::size_t kTextOffset = sizeof(LineNode*) * 2 + 1;
  /// Bytes a record with a text of n bytes takes in the arena.
  static constexpr std::size_t BytesFor(std::size_t n) { return kTextOffset + n; }
};

}  // namespace travik

#endif  // TRAVIK_LOADING_LINE_NODE_H_
