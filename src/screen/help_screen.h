// The help screen shown at start when a file name is missing.
#ifndef TRAVIK_SCREEN_HELP_SCREEN_H_
#define TRAVIK_SCREEN_HELP_SCREEN_H_

#include "platform/machine/console.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/text_screen.h"

namespace travik {

/// Shows the help screen, reads one key byte (an extended key's scan code
/// stays pending for the next reader) and clears the screen.
void ShowHelp(Console& console, TextScreen& screen, Keyboard& keyboard);

}  // namespace travik

#endif  // TRAVIK_SCREEN_HELP_SCREEN_H_
