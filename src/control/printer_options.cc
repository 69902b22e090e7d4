#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "control/file_selection.h"

namespace travik {

namespace {

/// The page length written after "PRN/": leading spaces, an optional sign,
/// then decimal digits or "$" and hexadecimal digits, and nothing else. A
/// decimal number must fit a signed 32-bit integer, a hexadecimal one 32
/// bits. Nothing when the text is not such a number.
std::optional<std::int64_t> ParseOptionNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hexadecimal = false;
  if (i < text.size() && text[i] == '$') {
    hexadecimal = true;
    ++i;
  }
  if (i == text.size()) return std::nullopt;

  const std::int64_t base = hexadecimal ? 16 : 10;
  // The magnitude may reach 2^31 for a negative decimal number and 2^32 - 1
  // for a hexadecimal one.
  const std::int64_t limit = hexadecimal ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hexadecimal && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (hexadecimal && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace

PrinterOptions ParsePrinterOptions(std::string_view daughter_name) {
  PrinterOptions options;
  options.daughter_name = daughter_name;
  if (!daughter_name.starts_with("PRN") || daughter_name.find('/') == std::string_view::npos) {
    return options;
  }
  std::string rest(daughter_name.substr(3));
  options.daughter_name = "PRN";

  if (const std::size_t stop = rest.find("/S"); stop != std::string::npos) {
    options.stop_at_page_end = true;
    rest.erase(stop, 2);
  }
  if (rest.empty()) return options;
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos) return options;
  rest.erase(0, slash + 1);

  if (const std::optional<std::int64_t> number = ParseOptionNumber(rest)) {
    // The page length keeps the low 16 bits, as a 16-bit variable would.
    options.page_length = static_cast<std::int16_t>(static_cast<std::uint16_t>(*number & 0xFFFF));
  }
  return options;
}

}  // namespace travik
