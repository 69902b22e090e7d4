/*
 * Builds the JSON text of a post by appending to strings, so several calls can fill one piece. The
 * head leaves the lines array open for WritePost to close, and each line goes through glyphs_ as
 * UTF-8 before it is quoted.
 */
#include "dump/post_dump.h"

#include <charconv>
#include <cstdint>

#include "platform/text/utf8_text.h"

namespace travik {
namespace {

void AppendNumber(std::uint64_t value, std::string* out) {
  // The largest value, 18446744073709551615, has 20 digits, so to_chars has room for it.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out->append(digits, result.ptr);
}

}  // namespace

void AppendJsonString(std::string_view utf8, std::string* out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out->push_back('"');
  for (char c : utf8) {
    // Unsigned, since with a signed char the UTF-8 bytes from 128 up would compare as below 0x20
    // and be escaped.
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

void PostDump::AppendJsonHead(const StoredPost& stored) {
  piece_.append("{\"number\":");
  AppendNumber(static_cast<std::uint64_t>(stored.post.number()), &piece_);
  piece_.append(",\"kind\":");
  AppendJsonString(stored.kind, &piece_);
  piece_.append(",\"offset\":");
  AppendNumber(stored.offset, &piece_);
  piece_.append(",\"lines\":[");
}

void PostDump::AppendJsonLine(std::string_view cp437_line) {
  glyphs_.clear();
  AppendGlyphsAsUtf8(cp437_line, &glyphs_);
  AppendJsonString(glyphs_, &piece_);
}

// Each line is tried alone, so a text broken across two lines is not found.
bool PostMatches(const LineMatcher& matcher, const PostView& post) {
  for (const PostLine& line : post.lines()) {
    if (matcher.Matches(line.text())) return true;
  }
  return false;
}

}  // namespace travik
