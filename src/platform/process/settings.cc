#include "platform/process/settings.h"

#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/text/cp437.h"

namespace travik {
namespace {

// A number of bytes, perhaps with a K, M or G suffix (powers of 1024);
// nothing when the text is not such a number or the value does not fit.
std::optional<std::size_t> ParseByteCount(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t unit = 1;
  switch (text.back()) {
    case 'k': case 'K': unit = std::size_t{1} << 10; break;
    case 'm': case 'M': unit = std::size_t{1} << 20; break;
    case 'g': case 'G': unit = std::size_t{1} << 30; break;
    default: break;
  }
  if (unit != 1) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  std::size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::size_t digit = static_cast<std::size_t>(c - '0');
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (value > kMax / unit) return std::nullopt;
  return value * unit;
}

bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

Settings ReadSettings() {
  Settings settings;
  if (const char* memory = std::getenv("TRAVIK_MEMORY")) {
    if (auto bytes = ParseByteCount(memory)) settings.memory_bytes = *bytes;
  }
  if (const char* printer = std::getenv("TRAVIK_PRINTER")) settings.printer_path = printer;
  // NO_COLOR counts when it is set and not empty, as the convention for
  // that variable has it.
  const char* no_colour = std::getenv("NO_COLOR");
  settings.no_colour = no_colour != nullptr && *no_colour != '\0';
  // VTE sets its version in the environment of every shell it starts;
  // the value does not matter, only that it is there.
  settings.terminal_keeps_function_keys = std::getenv("VTE_VERSION") != nullptr;
  if (const char* charset = std::getenv("TRAVIK_CHARSET"); charset != nullptr && *charset != '\0') {
    if (SameAsciiIgnoringCase(charset, "utf-8")) {
      settings.daughter_charset = Charset::kUtf8;
    } else if (!SameAsciiIgnoringCase(charset, "cp437")) {
      // The value is quoted with its control bytes as "?", so that the
      // report stays one line.
      std::string shown = charset;
      for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
      }
      settings.error = "TRAVIK_CHARSET must be utf-8 or cp437 (or unset), not \"" + shown + "\"";
    }
  }
  return settings;
}

std::vector<std::string> ArgumentsAsCp437(const std::vector<std::string>& utf8_arguments) {
  std::vector<std::string> arguments;
  for (const std::string& argument : utf8_arguments) arguments.push_back(Utf8ToCp437(argument));
  return arguments;
}

}  // namespace travik
