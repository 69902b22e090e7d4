#include "loading/line_cleaning.h"

#include "loading/byte_scan.h"

namespace travik {

namespace {
constexpr unsigned char kBackspace = 8;
}  // namespace

std::size_t CleanLineInto(std::string_view text, char* out) {
  // Filter and translate in one pass without branches: every byte is
  // written, and the output position moves on only for bytes that stay.
  std::size_t length = 0;
  bool has_backspace = false;
  for (const char c : text) {
    const unsigned char cleaned = scan_detail::kCleaned[static_cast<unsigned char>(c)];
    out[length] = static_cast<char>(cleaned);
    length += cleaned != 0;
    has_backspace |= cleaned == kBackspace;
  }
  if (!has_backspace) return length;

  // Erasing the first backspace together with the byte in front of it,
  // again and again, leaves what a stack leaves when every backspace pops
  // the byte on top (or nothing, when the stack is empty).
  std::size_t kept = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(out[i]) == kBackspace) {
      if (kept > 0) --kept;
    } else {
      out[kept++] = out[i];
    }
  }
  return kept;
}

std::string CleanLine(std::string_view text) {
  std::string cleaned(text.size(), '\0');
  cleaned.resize(CleanLineInto(text, cleaned.data()));
  return cleaned;
}

}  // namespace travik
