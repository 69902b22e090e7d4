// The menu after the last post of a batch that memory cut short.
#ifndef TRAVIK_SCREEN_END_OF_BATCH_MENU_H_
#define TRAVIK_SCREEN_END_OF_BATCH_MENU_H_

#include "platform/machine/console.h"
#include "screen/key.h"
#include "screen/key_labels.h"

namespace travik {

/// What the user chose in the menu.
enum class BatchEndChoice {
  kBack,      // Left: the shown post again
  kQuit,      // F1: the summary
  kLoadNext,  // F5: drop the batch and load the next one
  kPostList,  // l: the post list, where marked posts are copied or unmarked
};

/// Clears the screen, shows the menu and reads keys until one of its
/// table's keys chooses: Left, F1, F5 or l (or q or f, the letters beside
/// F1 and F5); every other key, and a scan code left pending by a one-byte
/// wait, is read and ignored. While marks_remain (marked posts in the
/// batch), F5 is refused: the bell, and a line below the menu that says to
/// copy or unmark them first and that l shows the list. Without a way_back
/// (no post in memory to go back to), Left and l only ring the bell.
/// Carrying out the choice is the caller's. The rows of F1 and F5 name the
/// keys as labels says.
BatchEndChoice EndOfBatchMenu(Console& console, TrackingKeyboard& keyboard, bool marks_remain,
                              KeyLabels labels = KeyLabels::kFunctionKeys, bool way_back = true);

}  // namespace travik

#endif  // TRAVIK_SCREEN_END_OF_BATCH_MENU_H_
