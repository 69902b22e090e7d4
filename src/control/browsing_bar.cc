/*
 * Rebuilds the bar from the run's current state, so nothing is saved before a message covers it.
 */
#include "control/browsing_bar.h"

#include "control/finding_prompts.h"
#include "control/run.h"
#include "screen/key_bars.h"

namespace travik {

void RedrawBar(Run& run, bool in_page_wait) {
  if (in_page_wait) {
    DrawPagingBar(run.platform.screen, run.key_labels());
  } else {
    DrawStatusBar(run.platform.screen, run.browser.post_number(), run.outputs.copied_count,
                  run.key_labels());
  }
}

KeyResult MessageThenBar(Run& run, bool in_page_wait, std::string_view message) {
  MessageUntilNextKey(run, message);
  RedrawBar(run, in_page_wait);
  // After kIgnored the browsing loop does not draw the status bar a second time.
  return KeyResult::kIgnored;
}

}  // namespace travik
