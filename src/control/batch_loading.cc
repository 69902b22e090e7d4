/*
 * Alternates between loading and the end-of-batch menu until a load leaves a batch to return or
 * the summary ends the run.
 */
#include "control/batch_loading.h"

#include "control/ending.h"
#include "screen/end_of_batch_menu.h"
#include "screen/loading_display.h"

namespace travik {

const Batch* LoadBatch(Run& run, std::int64_t post_number, bool clear_screen) {
  Console& console = run.platform.console;
  for (;;) {
    if (clear_screen) console.ClearWindow();
    LoadingDisplay loading(console);
    // post_number stays the same on a retry, as the load before it gave no post.
    const Batch& batch = run.store.LoadPosts(post_number, loading);
    if (batch.store_mark.first_post || !batch.given_up) return &batch;
    // The batch before, if any, has gone: no post is shown any more.
    run.browser.Forget();
    BatchEndChoice choice;
    do {
      choice = EndOfBatchMenu(console, run.keyboard, false, run.key_labels(), /*way_back=*/false);
      if (choice == BatchEndChoice::kQuit && ShowSummary(run)) return nullptr;
    } while (choice != BatchEndChoice::kLoadNext);
    // A retry clears the window whatever the caller asked for.
    clear_screen = true;
  }
}

}  // namespace travik
