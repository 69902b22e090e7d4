/*
 * Upper-cases a copy of CP437 text in place, one table lookup per byte.
 */
#include "platform/text/cp437_case.h"

namespace travik {

std::string UpCaseStr(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpCaseChar(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace travik
