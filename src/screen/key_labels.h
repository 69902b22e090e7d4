// How the bars and the end-of-batch menu name the keys that have a letter
// beside them.
#ifndef TRAVIK_SCREEN_KEY_LABELS_H_
#define TRAVIK_SCREEN_KEY_LABELS_H_

#include <string>

#include "screen/key_bindings.h"

namespace travik {

/// The names the key bars, the post list's bar and the end-of-batch menu
/// give F1, F5 and F10. The letters take the same cells as the function
/// keys' names, so that every frame and every other text stays where it
/// is.
enum class KeyLabels {
  kFunctionKeys,  // F1, F5, F10
  kLetters,       // q, f, s: for a terminal that keeps F1 and F10 for itself
};

/// The name of the function key that does a command in a place ("F10"),
/// or with kLetters the letter beside it in the place's table, followed by
/// blanks to the name's width (CP437).
std::string KeyLabel(KeyPlace place, Command command, KeyLabels labels);

}  // namespace travik

#endif  // TRAVIK_SCREEN_KEY_LABELS_H_
