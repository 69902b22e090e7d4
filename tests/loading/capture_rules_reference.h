// The reading and cleaning rules of a capture written out the slow, literal
// way, byte by byte, to check the fast implementations against.
#ifndef TRAVIK_TESTS_LOADING_CAPTURE_RULES_REFERENCE_H_
#define TRAVIK_TESTS_LOADING_CAPTURE_RULES_REFERENCE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace travik::reference {

/// A capture read to its end: every line as read and, after each read,
/// whether the end-of-file test held.
struct ReadResult {
  std::vector<std::string> lines;
  std::vector<bool> at_end_after;
};

/// Reads lines while the end-of-file test does not hold.
inline ReadResult ReadAllLines(std::string_view bytes) {
  ReadResult result;
  std::size_t pos = 0;
  const auto at_end = [&] { return pos >= bytes.size() || bytes[pos] == 26; };
  while (!at_end()) {
    std::string line;
    while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != 26 && line.size() < 255) {
      line += bytes[pos++];
    }
    while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != 26) ++pos;
    if (pos < bytes.size() && bytes[pos] == '\r') {
      ++pos;
      if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
    result.lines.push_back(line);
    result.at_end_after.push_back(at_end());
  }
  return result;
}

/// Filter and translate every byte, then erase the first backspace (with
/// the byte in front of it, if any) until none is left.
inline std::string CleanLine(std::string_view text) {
  static constexpr std::string_view kCodes = "[\\]^@{|}~`";
  static constexpr std::string_view kLetters = "\x8E\x99\x8F\x9A\x90\x84\x94\x86\x81\x82";
  std::string out;
  for (const char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    const bool allowed = b == 8 || b == 10 || b == 13 || (b >= 32 && b <= 126) ||
                         kLetters.find(c) != std::string_view::npos;
    if (!allowed) continue;
    const std::size_t k = kCodes.find(c);
    out += k == std::string_view::npos ? c : kLetters[k];
  }
  for (std::size_t at; (at = out.find('\b')) != std::string::npos;) {
    if (at == 0) {
      out.erase(0, 1);
    } else {
      out.erase(at - 1, 2);
    }
  }
  return out;
}

/// The ten national codes turned into their letters, every other byte as
/// it is: the form in which the reader hands lines out.
inline std::string Translated(std::string_view text) {
  static constexpr std::string_view kCodes = "[\\]^@{|}~`";
  static constexpr std::string_view kLetters = "\x8E\x99\x8F\x9A\x90\x84\x94\x86\x81\x82";
  std::string out(text);
  for (char& c : out) {
    const std::size_t k = kCodes.find(c);
    if (k != std::string_view::npos) c = kLetters[k];
  }
  return out;
}

/// Whether a line holds a byte that could begin a marker text.
inline bool HasMarkerByte(std::string_view line) {
  return line.find_first_of("(>") != std::string_view::npos;
}

/// Whether cleaning a line can only translate it: LF and 32 to 126 alone.
inline bool IsPlainText(std::string_view line) {
  for (const char c : line) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b != '\n' && (b < 32 || b > 126)) return false;
  }
  return true;
}

}  // namespace travik::reference

#endif  // TRAVIK_TESTS_LOADING_CAPTURE_RULES_REFERENCE_H_
