// The post store as everything above the loader reads it: a batch of
// posts in memory, each post with its number over the run, its lines in
// order, and the posts next to it.
#ifndef TRAVIK_LOADING_POST_STORE_H_
#define TRAVIK_LOADING_POST_STORE_H_

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "loading/stored_text.h"
#include "platform/process/arena.h"

namespace travik {

class LineRecords;
class PostLine;
class PostLines;

/// One stored line of a post, as it lies in the arena: a header of one
/// byte, or of six for a post's first line, and right after it its text of
/// at most 80 CP437 bytes. The layout is the store's own: every part of a
/// record is private, read only by PostView and PostLine here, and written
/// by the loader through LineRecords (loading/private/line_node.h), which
/// only src/loading and its tests may include. Code anywhere else cannot
/// decode a record.
///
/// The records of a batch lie one after another in mother-file order, with
/// nothing between them, so the next record begins where this one's text
/// ends, and only the batch's last record says that none follows. Every
/// post is its lines followed by an end marker, a record of its own. A
/// post's first line points ahead at its end marker, so that the next post
/// is one step away; the end marker points back at the first line of the
/// previous post of its batch (none in the batch's first post), so that the
/// previous post is two steps away from a post. Both are distances in
/// bytes. The other lines, most of the store, carry nothing but their
/// length.
///
/// Byte 0 tells the kind: a length up to 80 for a line, 0x80 added to the
/// length for a post's first line, and kEndTag or kLastEndTag for an end
/// marker (the latter for the batch's last record). In a first line and an
/// end marker, bytes 1 to 5 hold the distance (0 for none: no record links
/// to itself); an end marker's text is "###".
class LineNode {
 private:
  friend class LineRecords;
  friend class PostLine;
  friend class PostView;

  static constexpr std::size_t kLineHeader = 1;
  static constexpr std::size_t kWideHeader = 6;
  static constexpr unsigned char kFirstLineTag = 0x80;
  static constexpr unsigned char kEndTag = 0xFE;
  static constexpr unsigned char kLastEndTag = 0xFF;
  static constexpr std::size_t kEndMarkerLength = 3;
  static constexpr std::uint64_t kDistanceBits = (std::uint64_t{1} << 40) - 1;
  static_assert(std::endian::native == std::endian::little, "the header is read little-endian");
  static_assert((kFirstLineTag | kMaxStoredText) < kEndTag,
                "a first line's tag stays below the end markers' at any length");
  static_assert(Arena::kMaxReservation <= kDistanceBits, "a distance within the arena fits");

  LineNode() = default;  // records are placed in the arena, never made

  /// The first line of the previous post, or null in the batch's first.
  /// Only a post's first line and its end marker know it: a first line
  /// reads it from its end marker.
  const LineNode* PrevPost() const {
    assert(IsEndMarker() || IsFirstLine());
    if (IsFirstLine()) return PostEnd()->PrevPost();
    const std::uint64_t distance = Distance();
    return distance == 0 ? nullptr : At(-static_cast<std::ptrdiff_t>(distance));
  }
  /// The end marker of the post whose first line this is.
  const LineNode* PostEnd() const {
    assert(IsFirstLine());
    return At(static_cast<std::ptrdiff_t>(Distance()));
  }
  /// The record right behind this one, or null after the batch's last.
  const LineNode* Next() const {
    const unsigned tag = Tag();
    if (tag < kFirstLineTag) return At(static_cast<std::ptrdiff_t>(kLineHeader + tag));
    if (tag == kLastEndTag) return nullptr;
    return At(static_cast<std::ptrdiff_t>(kWideHeader + Length()));
  }
  std::size_t Length() const {
    const unsigned tag = Tag();
    return tag >= kEndTag ? kEndMarkerLength : tag & ~unsigned{kFirstLineTag};
  }
  std::string_view Text() const {
    const std::size_t header = Tag() < kFirstLineTag ? kLineHeader : kWideHeader;
    return {reinterpret_cast<const char*>(this) + header, Length()};
  }
  /// True for the record that closes a post.
  bool IsEndMarker() const { return Tag() >= kEndTag; }
  /// True for a post's first line.
  bool IsFirstLine() const { return Tag() >= kFirstLineTag && Tag() < kEndTag; }

  unsigned Tag() const { return tag_; }
  std::uint64_t Distance() const {
    std::uint64_t field = 0;
    std::memcpy(&field, reinterpret_cast<const unsigned char*>(this), kWideHeader);
    return (field >> 8) & kDistanceBits;
  }

  const LineNode* At(std::ptrdiff_t bytes) const {
    return reinterpret_cast<const LineNode*>(reinterpret_cast<const char*>(this) + bytes);
  }

  // The record is bytes, so that it has no padding and may sit at any
  // address; its first byte is the tag, and the rest is read through it.
  unsigned char tag_;
};

/// A post of the batch in memory, as a small value that is valid while its
/// batch is in memory (until the heap is released to its store_mark).
class PostView {
 public:
  /// The post's number, counted over the whole run from 1.
  std::int64_t number() const { return number_; }
  /// The post's first line; every post has one.
  PostLine FirstLine() const;
  /// The post's lines in order, for a range-for.
  PostLines lines() const;
  /// The next post of the batch, or none after its last. One step.
  std::optional<PostView> Next() const {
    // The first line points at the post's end marker; the next post
    // begins right behind it.
    const LineNode* next = first_->PostEnd()->Next();
    if (next == nullptr) return std::nullopt;
    return PostView(next, number_ + 1);
  }
  /// The previous post of the batch, or none from its first. One step.
  std::optional<PostView> Previous() const {
    const LineNode* previous = first_->PrevPost();
    if (previous == nullptr) return std::nullopt;
    return PostView(previous, number_ - 1);
  }

  /// The same post of the store.
  friend bool operator==(const PostView& a, const PostView& b) { return a.first_ == b.first_; }

 private:
  friend class LineRecords;
  friend class PostLine;
  PostView(const LineNode* first, std::int64_t number) : first_(first), number_(number) {}

  const LineNode* first_;
  std::int64_t number_;
};

/// A place in a post: one of its lines, or the place after its last line
/// (AtEnd), where drawing a post stops. It knows its post and its number
/// in the post: 1 for the first line, n + 1 for the end of a post of n
/// lines.
class PostLine {
 public:
  const PostView& post() const { return post_; }
  std::int64_t number() const { return number_; }
  /// True after the post's last line.
  bool AtEnd() const { return at_end_; }
  /// The line's text: at most 80 CP437 bytes, cleaned. Not at the end.
  std::string_view text() const {
    assert(!at_end_);
    return text_;
  }

  /// Moves on to the next line of the post, or to its end. Not at the end.
  void Advance() {
    assert(!at_end_);
    // Within a post a record always follows: the post's end marker last.
    record_ = record_->Next();
    ++number_;
    Read();
  }
  /// At the end of a post: the post after it, or none after the batch's
  /// last. One step.
  std::optional<PostView> NextPost() const {
    assert(at_end_);
    // The next post begins right behind this post's end marker.
    const LineNode* next = record_->Next();
    if (next == nullptr) return std::nullopt;
    return PostView(next, post_.number() + 1);
  }

  /// The same place in the store.
  friend bool operator==(const PostLine& a, const PostLine& b) { return a.record_ == b.record_; }

 private:
  friend class PostView;
  PostLine(const PostView& post, const LineNode* record, std::int64_t number)
      : post_(post), record_(record), number_(number) {
    Read();
  }
  void Read() {
    at_end_ = record_->IsEndMarker();
    text_ = record_->Text();
  }

  PostView post_;
  const LineNode* record_;
  std::int64_t number_;
  std::string_view text_;
  bool at_end_ = false;
};

/// The lines of a post in order, as a range of PostLine.
class PostLines {
 public:
  class Iterator {
   public:
    using value_type = PostLine;
    using difference_type = std::ptrdiff_t;
    const PostLine& operator*() const { return line_; }
    const PostLine* operator->() const { return &line_; }
    Iterator& operator++() {
      line_.Advance();
      return *this;
    }
    void operator++(int) { line_.Advance(); }
    bool operator==(std::default_sentinel_t) const { return line_.AtEnd(); }

   private:
    friend class PostLines;
    explicit Iterator(const PostLine& line) : line_(line) {}
    PostLine line_;
  };

  Iterator begin() const { return Iterator(first_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  friend class PostView;
  explicit PostLines(const PostLine& first) : first_(first) {}
  PostLine first_;
};

inline PostLine PostView::FirstLine() const { return PostLine(*this, first_, 1); }

inline PostLines PostView::lines() const { return PostLines(FirstLine()); }

/// Where a batch of the post store begins: the heap mark taken before its
/// first record was allocated (releasing the heap to it frees the whole
/// batch at once), and its first post, none when the batch holds none.
struct StoreMark {
  Arena::Mark heap;
  std::optional<PostView> first_post;
};

/// One batch of posts in the arena, as the loader leaves it.
struct Batch {
  StoreMark store_mark;
  /// The number of the batch's last post; the number the batch continued
  /// from when it holds none.
  std::int64_t last_post_number = 0;
  /// The batch's last post, none when it holds none: the end of the batch
  /// in one step, where walking to it would step over every post.
  std::optional<PostView> last_post;
  /// The load stopped for memory: more of the mother file remains.
  bool memory_full = false;
  /// The load was given up while the mother file kept a read waiting:
  /// more of it may come.
  bool given_up = false;
};

}  // namespace travik

#endif  // TRAVIK_LOADING_POST_STORE_H_
