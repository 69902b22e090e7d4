/*
 * Walks stored posts from a first line to the end marker, whose own text is neither written nor
 * matched. Output is only appended, so one string can gather many posts. Each walk dereferences
 * its first line at once, so a null from NextPostStart must end the caller's loop.
 */
#include "loading/post_dump.h"

#include <charconv>

#include "platform/text/utf8_text.h"

namespace travik {
namespace {

void AppendNumber(std::uint64_t value, std::string* out) {
  // The largest 64-bit value has 20 digits, so the conversion always fits and its error code needs
  // no test.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out->append(digits, result.ptr);
}

}  // namespace

void AppendJsonString(std::string_view utf8, std::string* out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out->push_back('"');
  for (char c : utf8) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters;
    // unsigned, they are kept as UTF-8.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out->push_back('\\');
      out->push_back(c);
    } else if (byte < 0x20) {
      out->append("\\u00");
      out->push_back(kHex[byte >> 4]);
      out->push_back(kHex[byte & 0xF]);
    } else {
      out->push_back(c);
    }
  }
  out->push_back('"');
}

void AppendPost(DumpForm form, const DumpedPost& post, std::string* out) {
  const LineNode* line = post.first_line;
  switch (form) {
    case DumpForm::kDaughter:
      for (; !line->IsEndMarker(); line = line->Next()) {
        out->append(line->Text());
        out->append("\r\n");
      }
      out->append("\r\n");
      break;
    case DumpForm::kUtf8:
      for (; !line->IsEndMarker(); line = line->Next()) {
        AppendGlyphsAsUtf8(line->Text(), out);
        out->push_back('\n');
      }
      out->push_back('\n');
      break;
    case DumpForm::kJson: {
      out->append("{\"number\":");
      AppendNumber(static_cast<std::uint64_t>(post.number), out);
      out->append(",\"kind\":");
      AppendJsonString(post.kind, out);
      out->append(",\"offset\":");
      AppendNumber(post.offset, out);
      out->append(",\"lines\":[");
      std::string glyphs;
      for (bool first = true; !line->IsEndMarker(); line = line->Next(), first = false) {
        if (!first) out->push_back(',');
        // The conversion appends, so the previous line's glyphs must go first.
        glyphs.clear();
        AppendGlyphsAsUtf8(line->Text(), &glyphs);
        AppendJsonString(glyphs, out);
      }
      out->append("]}\n");
      break;
    }
  }
}

const LineNode* NextPostStart(const LineNode* first_line) {
  const LineNode* line = first_line;
  while (!line->IsEndMarker()) line = line->Next();
  // The loader links an end marker to the following post only once that post is whole; until then
  // this is null.
  return line->Next();
}

bool PostMatches(const LineMatcher& matcher, const LineNode* first_line) {
  for (const LineNode* line = first_line; !line->IsEndMarker(); line = line->Next()) {
    if (matcher.Matches(line->Text())) return true;
  }
  return false;
}

}  // namespace travik
