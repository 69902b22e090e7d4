// Finding posts while one is shown: search forward and backward, the next
// and the previous hit, a jump to a post number, the first and the last
// post in memory.
#ifndef TRAVIK_CONTROL_FINDING_H_
#define TRAVIK_CONTROL_FINDING_H_

#include <optional>
#include <string>

#include "control/key_result.h"
#include "loading/line_match.h"
#include "screen/key.h"
#include "screen/post_search.h"

namespace travik {

struct Run;

/// What finding keeps from key to key: the last searched text (CP437,
/// empty before the first search) and its direction, and the line of the
/// last hit while its batch is in memory.
struct SearchMemory {
  std::string text;
  SearchDirection direction = SearchDirection::kForward;
  std::optional<LineMatcher> matcher;
  std::optional<PostLine> last_hit;
};

/// Carries out a key of finding: / and ? (the search prompts), n and N,
/// a digit 1-9 (the jump prompt), Home and End. Nothing when the key is no
/// key of finding. A found line or post is set up to be drawn as any post
/// reached with Right; a message (not found, no such post) stays on row 24
/// until the next key, which is left in run.pending_key to act as usual
/// once the bar is drawn again.
std::optional<KeyResult> HandleFindingKey(Run& run, Key key, bool in_page_wait);

}  // namespace travik

#endif  // TRAVIK_CONTROL_FINDING_H_
