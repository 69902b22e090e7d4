// The bar below the shown post, drawn again after a prompt or a message
// has taken its middle row.
#ifndef TRAVIK_CONTROL_BROWSING_BAR_H_
#define TRAVIK_CONTROL_BROWSING_BAR_H_

#include <string_view>

#include "control/key_result.h"

namespace travik {

struct Run;

/// Draws the bar that row 24 belongs to again, as it was before a prompt
/// or a message took the row: the paging bar in the page wait, else the
/// status bar.
void RedrawBar(Run& run, bool in_page_wait);

/// Shows a message with the bell until the next key, which is kept to act
/// as usual once the bar is drawn again. The view stays as it was:
/// kIgnored.
KeyResult MessageThenBar(Run& run, bool in_page_wait, std::string_view message);

}  // namespace travik

#endif  // TRAVIK_CONTROL_BROWSING_BAR_H_
