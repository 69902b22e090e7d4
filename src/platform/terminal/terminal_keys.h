// How a key read from the terminal becomes the key bytes a PC keyboard
// would have given for it: the keys curses is taught, and the translation.
#ifndef TRAVIK_PLATFORM_TERMINAL_TERMINAL_KEYS_H_
#define TRAVIK_PLATFORM_TERMINAL_TERMINAL_KEYS_H_

#include "platform/terminal/curses_keys.h"

namespace travik {

/// Tells curses the sequences that common terminals send for Home, End,
/// the arrows and the function keys, where the terminal's description
/// lacks them (tmux sends Home as ESC [ 1 ~ whatever the description says).
/// Needs a curses screen.
void TeachCommonKeySequences();

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TERMINAL_TERMINAL_KEYS_H_
