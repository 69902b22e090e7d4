// Finding posts while one is shown: search forward and backward, the next
// and the previous hit, a jump to a post number, the first and the last
// post in memory.
#ifndef TRAVIK_CONTROL_FINDING_H_
#define TRAVIK_CONTROL_FINDING_H_

#include <optional>
#include <string>

#include "control/key_result.h"
#include "loading/line_match.h"
#include "loading/post_search.h"
#include "screen/key.h"
#include "screen/key_bindings.h"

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

/// True for the commands of finding: the first and the last post in
/// memory, the search prompts, the next hit either way, and the jump to a
/// post number.
bool IsFindingCommand(Command command);

/// Carries out a command of finding while a post is shown; `typed` is the
/// key that chose it (a digit types itself into the jump prompt). A found
/// line or post is set up to be drawn as any post reached with Right; a
/// message (not found, no such post) stays on row 24 until the next key,
/// which is left in run.pending_key to act as usual once the bar is drawn
/// again.
KeyResult Find(Run& run, Command command, const Key& typed, bool in_page_wait);

}  // namespace travik

#endif  // TRAVIK_CONTROL_FINDING_H_
