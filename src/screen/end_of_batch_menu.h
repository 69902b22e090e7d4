// The menu after the last post of a batch that memory cut short.
#ifndef TRAVIK_SCREEN_END_OF_BATCH_MENU_H_
#define TRAVIK_SCREEN_END_OF_BATCH_MENU_H_

#include "control/program_state.h"

namespace travik {

/// Shows the menu and carries out the choice: Left sets up the shown post
/// again, F1 opens the quit dialog, F5 releases the batch, loads the next
/// one and sets up its first post. Like every post change it leaves the
/// drawing to the caller's loop.
void EndOfBatchMenu(ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_SCREEN_END_OF_BATCH_MENU_H_
