// A line as the mother file's reader hands it out, without a copy.
#ifndef TRAVIK_LOADING_LINE_VIEW_H_
#define TRAVIK_LOADING_LINE_VIEW_H_

#include <cassert>
#include <cstdint>
#include <string_view>

namespace travik {

/// A line's bytes where they lie: in the reader's block, or in a buffer of
/// the caller's. A line that the reader holds stays as it is only until
/// the reader hands out the next line, since reading on may refill the
/// block and later reuse its memory; the reader's end-of-file test leaves
/// it alone. Builds with assertions (the debug and fuzz builds) check
/// every use of the text against that; elsewhere a LineView is a plain
/// string_view.
class LineView {
 public:
  /// No line: empty.
  LineView() = default;
  /// Bytes that no reader holds, such as a line kept aside: they stay as
  /// long as their owner keeps them.
  explicit LineView(std::string_view text) : text_(text) {}
  /// A line held by a reader whose count of lines handed out, with this
  /// one, is *handed_out; it stays valid while that count stays.
  LineView(std::string_view text, [[maybe_unused]] const std::uint64_t* handed_out)
      : text_(text)
#ifndef NDEBUG
        ,
        handed_out_(handed_out),
        number_(*handed_out)
#endif
  {
  }

  /// The line's bytes; a line from a reader must still be its latest.
  std::string_view text() const {
#ifndef NDEBUG
    assert(handed_out_ == nullptr || *handed_out_ == number_);
#endif
    return text_;
  }

 private:
  std::string_view text_;
#ifndef NDEBUG
  const std::uint64_t* handed_out_ = nullptr;
  std::uint64_t number_ = 0;
#endif
};

}  // namespace travik

#endif  // TRAVIK_LOADING_LINE_VIEW_H_
