// The forms in which travik-dump writes the posts it loads: as a daughter
// file holds them, in UTF-8, or as JSON Lines for scripts.
#ifndef TRAVIK_DUMP_POST_DUMP_H_
#define TRAVIK_DUMP_POST_DUMP_H_

#include <string>
#include <string_view>

#include "loading/line_match.h"
#include "loading/post_loader.h"
#include "loading/post_store.h"
#include "output/daughter_format.h"

namespace travik {

enum class DumpForm {
  kDaughter,  // as F10 copies it to a daughter file in CP437
  kUtf8,      // as F10 copies it to a daughter file in UTF-8
  kJson,      // one JSON object a post, on a line of its own
};

/// Writes stored posts in one form, each piece by piece to
/// write(std::string_view), so that whoever writes the output can flush
/// it at any piece. The daughter forms are DaughterFormat's, the bytes F10
/// copies. The JSON object holds "number", "kind", "offset" and "lines",
/// the stored lines as strings of the glyphs that the UTF-8 form writes,
/// so that the two forms agree line for line.
class PostDump {
 public:
  explicit PostDump(DumpForm form)
      : form_(form), daughter_(form == DumpForm::kUtf8 ? Charset::kUtf8 : Charset::kCp437) {}

  template <typename Write>
  void WritePost(const StoredPost& stored, Write&& write) {
    if (form_ != DumpForm::kJson) {
      daughter_.WritePost(stored.post, write);
      return;
    }
    piece_.clear();
    AppendJsonHead(stored);
    write(std::string_view(piece_));
    bool first = true;
    for (const PostLine& line : stored.post.lines()) {
      piece_.clear();
      if (!first) piece_.push_back(',');
      first = false;
      AppendJsonLine(line.text());
      write(std::string_view(piece_));
    }
    write(std::string_view("]}\n"));
  }

 private:
  // The object up to the opening bracket of its lines.
  void AppendJsonHead(const StoredPost& stored);
  // A stored line as a JSON string of its glyphs.
  void AppendJsonLine(std::string_view cp437_line);

  DumpForm form_;
  DaughterFormat daughter_;
  std::string piece_;
  std::string glyphs_;
};

/// True when a stored line of the post holds the matcher's text.
bool PostMatches(const LineMatcher& matcher, const PostView& post);

/// Appends UTF-8 text as a JSON string, quotes included. Quote, backslash
/// and control characters are escaped; everything else is kept as it is.
void AppendJsonString(std::string_view utf8, std::string* out);

}  // namespace travik

#endif  // TRAVIK_DUMP_POST_DUMP_H_
