#include "output/daughter_format.h"

namespace travik {

namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

void DaughterFormat::AppendLine(std::string_view cp437_text) {
  if (charset_ == Charset::kCp437) {
    piece_.append(cp437_text);
    piece_.append(kCrLf);
    return;
  }
  // Converted as the text of a daughter file: a CR LF pair as one LF (a
  // stored line holds no CR, as the reader ends lines there) and every
  // other byte as its glyph.
  AppendUtf8Text(cp437_text, &piece_);
  piece_.push_back('\n');
}

void DaughterFormat::AppendPostEnd() {
  if (charset_ == Charset::kCp437) {
    piece_.append(kCrLf);
  } else {
    piece_.push_back('\n');
  }
}

}  // namespace travik
