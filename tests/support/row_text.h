// A row of the text screen as tests compare it.
#ifndef TRAVIK_TESTS_SUPPORT_ROW_TEXT_H_
#define TRAVIK_TESTS_SUPPORT_ROW_TEXT_H_

#include <string>

#include "platform/machine/text_screen.h"

namespace travik {

/// The character bytes of a row with its trailing blanks removed.
inline std::string RowText(const TextScreen& screen, int row) {
  std::string out = screen.RowCharacters(row);
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_ROW_TEXT_H_
