// The parts of one run of the program.
#ifndef TRAVIK_CONTROL_RUN_H_
#define TRAVIK_CONTROL_RUN_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "control/batch_store.h"
#include "control/file_names.h"
#include "control/finding.h"
#include "output/output_channels.h"
#include "platform/machine/platform.h"
#include "platform/process/termination.h"
#include "screen/key.h"
#include "screen/key_labels.h"
#include "screen/post_browser.h"
#include "screen/post_list.h"

namespace travik {

/// Everything a run holds, one part per owner: the names of its files, the
/// posts in memory, the browser's view of the shown post, the output
/// channels with their counters, and what finding remembers. The
/// operations at the top of the program take the run; everything below
/// takes only the parts it needs.
struct Run {
  explicit Run(Platform& platform_in)
      : platform(platform_in),
        store(platform_in.heap, platform_in.mother_read_bytes, platform_in.mother_read_ahead),
        browser(platform_in.screen, platform_in.console),
        keyboard(platform_in.keyboard) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Platform& platform;
  FileNames names;
  BatchStore store;
  PostBrowser browser;
  OutputChannels outputs;
  SearchMemory search;
  /// The keyboard of browsing, which tells a scan code left pending by a
  /// one-byte wait from a typed character.
  TrackingKeyboard keyboard;
  /// The prints that failed during the run, in order, for the report at
  /// its end.
  std::vector<FileError> failed_prints;
  /// A key read after a message on row 24, to be handled next.
  std::optional<Key> pending_key;
  /// The number of the post on the top row of the post list when it was
  /// left, so that it opens on the same page while the shown post is on it.
  std::optional<std::int64_t> list_top;

  /// How the bars and menus name the keys that have a letter beside them:
  /// by the letters where the terminal keeps F1 and F10 for itself.
  KeyLabels key_labels() const {
    return platform.terminal_keeps_function_keys ? KeyLabels::kLetters : KeyLabels::kFunctionKeys;
  }
  /// What the post list's rows show, kept for the rest of the run (Tab).
  TextColumn list_text_column = TextColumn::kFirstLine;
};

}  // namespace travik

#endif  // TRAVIK_CONTROL_RUN_H_
