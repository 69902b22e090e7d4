// The parts of one run of the program.
#ifndef TRAVIK_CONTROL_RUN_H_
#define TRAVIK_CONTROL_RUN_H_

#include "control/batch_store.h"
#include "control/file_names.h"
#include "output/output_channels.h"
#include "platform/platform.h"
#include "screen/post_browser.h"

namespace travik {

/// Everything a run holds, one part per owner: the names of its files, the
/// posts in memory, the browser's view of the shown post, and the output
/// channels with their counters. The operations at the top of the program
/// take the run; everything below takes only the parts it needs.
struct Run {
  explicit Run(Platform& platform_in)
      : platform(platform_in),
        store(platform_in.heap),
        browser(platform_in.screen, platform_in.console) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Platform& platform;
  FileNames names;
  BatchStore store;
  PostBrowser browser;
  OutputChannels outputs;
};

}  // namespace travik

#endif  // TRAVIK_CONTROL_RUN_H_
