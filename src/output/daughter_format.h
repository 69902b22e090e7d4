// The daughter file's form of a post: the bytes that F10 copies to the
// file, and that travik-dump writes, in either character set.
#ifndef TRAVIK_OUTPUT_DAUGHTER_FORMAT_H_
#define TRAVIK_OUTPUT_DAUGHTER_FORMAT_H_

#include <string>
#include <string_view>

#include "loading/post_store.h"
#include "platform/text/utf8_text.h"

namespace travik {

/// Writes posts in the daughter file's form. In CP437 a post is each of
/// its stored lines as it is, ended by CR LF, then one more CR LF. In
/// UTF-8 every byte of a line is the glyph the screen shows for it (a
/// stored LF is ◙) and a CR LF within a line one LF, each line is ended by
/// LF, and one more LF follows the post.
class DaughterFormat {
 public:
  explicit DaughterFormat(Charset charset) : charset_(charset) {}

  /// Hands the post to write(std::string_view) piece by piece: each line
  /// with its line end, then the empty line after the post. The pieces are
  /// valid only during the call that receives them.
  template <typename Write>
  void WritePost(const PostView& post, Write&& write) {
    for (const PostLine& line : post.lines()) {
      piece_.clear();
      AppendLine(line.text());
      write(std::string_view(piece_));
    }
    piece_.clear();
    AppendPostEnd();
    write(std::string_view(piece_));
  }

 private:
  void AppendLine(std::string_view cp437_text);
  void AppendPostEnd();

  Charset charset_;
  std::string piece_;
};

}  // namespace travik

#endif  // TRAVIK_OUTPUT_DAUGHTER_FORMAT_H_
