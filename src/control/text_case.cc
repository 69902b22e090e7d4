#include "control/file_selection.h"

namespace travik {

std::uint8_t UpCaseChar(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 32);
  switch (c) {
    case 129: return 154;  // ü Ü
    case 130: return 144;  // é É
    case 132: return 142;  // ä Ä
    case 134: return 143;  // å Å
    case 135: return 128;  // ç Ç
    case 145: return 146;  // æ Æ
    case 148: return 153;  // ö Ö
    case 164: return 165;  // ñ Ñ
    default: return c;
  }
}

std::string UpCaseStr(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = static_cast<char>(UpCaseChar(static_cast<std::uint8_t>(c)));
  }
  return out;
}

std::string ProgramFileName(std::string_view name) { return UpCaseStr(name); }

}  // namespace travik
