#include "control/startup.h"

#include <string>

#include "control/batch_loading.h"
#include "control/browsing.h"
#include "control/control_texts.h"
#include "control/file_selection.h"
#include "screen/help_screen.h"

namespace travik {

namespace {

constexpr int kMonochromeVideoMode = 7;

/// Chooses the colours from the video mode, shows the help screen unless
/// both names were given (else clears the screen), and has the mother and
/// daughter files chosen; false when a prompt was cancelled.
bool InitProgram(Run& run) {
  Platform& platform = run.platform;
  Console& console = platform.console;
  if (platform.video_mode == kMonochromeVideoMode) {
    console.SetTextColour(0);
    console.SetBackground(7);
  } else {
    console.SetTextColour(14);
    console.SetBackground(1);
  }

  const std::vector<std::string>& arguments = platform.arguments;
  if (arguments.size() < 2 || arguments[0].empty() || arguments[1].empty()) {
    ShowHelp(console, platform.screen, platform.keyboard);
  } else {
    console.ClearWindow();
  }

  return AskMotherFile(platform, run.names, run.store) &&
         AskDaughterFile(platform, run.names, run.outputs, run.store);
}

}  // namespace

void MainProgram(Run& run) {
  Console& console = run.platform.console;
  if (!InitProgram(run)) return;
  const Batch* loaded = LoadBatch(run, 0, /*clear_screen=*/false);
  if (loaded == nullptr) return;
  const Batch& batch = *loaded;

  if (!batch.store_mark.first_post) {
    // The message covers the loader's progress text on its row.
    console.MoveCursor(1, console.CursorRow());
    console.Write(texts::kNoPostsBefore);
    console.Write(run.names.mother_name);
    console.WriteLine(texts::kNoPostsAfter);
    return;
  }

  console.WriteLine();
  console.Write(texts::kPressAnyKey);
  run.keyboard.ReadKeyByte();

  run.browser.ShowFromFirstLine(*batch.store_mark.first_post);
  BrowsePosts(run);
}

}  // namespace travik
