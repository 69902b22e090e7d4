/*
 * Names the key of a command from its table row; a command the place does not bind gives an empty
 * string.
 */
#include "screen/key_labels.h"

#include <algorithm>

namespace travik {

std::string KeyLabel(KeyPlace place, Command command, KeyLabels labels) {
  const Binding* binding = BindingFor(place, command);
  if (binding == nullptr) return std::string();
  std::string name = KeyName(binding->key);
  if (labels == KeyLabels::kLetters && binding->letter != 0) {
    std::string letter = LetterName(binding->letter);
    // For F10 and s the result is s and two blanks; the max keeps a longer letter name whole.
    letter.resize(std::max(letter.size(), name.size()), ' ');
    return letter;
  }
  return name;
}

}  // namespace travik
