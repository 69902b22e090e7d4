// The forms in which travik-dump writes the posts it loads: as a daughter
// file holds them, in UTF-8, or as JSON Lines for scripts.
#ifndef TRAVIK_LOADING_POST_DUMP_H_
#define TRAVIK_LOADING_POST_DUMP_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "loading/line_match.h"
#include "loading/line_node.h"

namespace travik {

enum class DumpForm {
  kDaughter,  // each line and CR LF, then CR LF: the bytes F10 copies
  kUtf8,      // the same in UTF-8 with LF line ends (TRAVIK_CHARSET=utf-8)
  kJson,      // one JSON object a post, on a line of its own
};

/// A stored post and where it came from.
struct DumpedPost {
  std::int64_t number = 0;             // from 1 across all batches
  std::string_view kind;               // "MSG", "TCL" or "PB"
  std::uint64_t offset = 0;            // where its start line begins in the capture
  const LineNode* first_line = nullptr;  // its lines run up to the end marker
};

/// Appends a post in a form. The JSON object holds "number", "kind",
/// "offset" and "lines", the stored lines as strings of the glyphs that
/// the UTF-8 form writes, so that the two forms agree line for line.
void AppendPost(DumpForm form, const DumpedPost& post, std::string* out);

/// True when a stored line of the post (from first_line up to its end
/// marker) holds the matcher's text.
bool PostMatches(const LineMatcher& matcher, const LineNode* first_line);

/// The first line of the post after the one that begins at first_line, or
/// null after the batch's last post.
const LineNode* NextPostStart(const LineNode* first_line);

/// Appends UTF-8 text as a JSON string, quotes included. Quote, backslash
/// and control characters are escaped; everything else is kept as it is.
void AppendJsonString(std::string_view utf8, std::string* out);

}  // namespace travik

#endif  // TRAVIK_LOADING_POST_DUMP_H_
