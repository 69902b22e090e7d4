// Recognising where posts begin and end, by the look of a captured line.
//
// Three header styles are known, with the kind codes "MSG" ("( Brev" or
// "( Text" on a line of more than 20 bytes), "TCL" ("(Brev " or "(Text "
// on a line whose seventh byte is a space) and "PB" (">>> " anywhere); the
// texts are those of kMarkerTexts. A line that holds both marker texts of
// one kind counts at the earlier of the two. Lengths and positions count
// the bytes of the line as read, before cleaning.
#ifndef TRAVIK_LOADING_POST_BOUNDARIES_H_
#define TRAVIK_LOADING_POST_BOUNDARIES_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "loading/marker_texts.h"

namespace travik {

inline constexpr std::string_view kKindMsg = KindCode(MarkerKind::kMsg);
inline constexpr std::string_view kKindTcl = KindCode(MarkerKind::kTcl);
inline constexpr std::string_view kKindPb = KindCode(MarkerKind::kPb);

/// How a line begins a post: its kind code, and how many bytes in front of
/// the marker text the stored form of the line leaves out.
struct PostStartMatch {
  std::string_view kind;
  std::size_t cut = 0;
};

/// The post start that a line as read represents, if any; the tests are
/// made in the order MSG, TCL, PB and the first that holds decides.
std::optional<PostStartMatch> FindPostStart(std::string_view line);

/// True when a line ends a post: "( Brev"/"( Text" at its very start on a
/// line of fewer than 20 bytes, or "(Brev "/"(Text " at its very start with
/// anything but a space (or nothing) as the seventh byte.
bool IsPostEndLine(std::string_view line);

}  // namespace travik

#endif  // TRAVIK_LOADING_POST_BOUNDARIES_H_
