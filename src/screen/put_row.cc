#include "screen/put_row.h"

namespace travik {

void PutRow(ProgramState& s, int row, std::string_view text) {
  s.platform.screen.SetRowCharacters(row, text);
}

}  // namespace travik
