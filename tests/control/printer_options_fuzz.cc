// Fuzzing the printer options in a daughter name with any bytes: the parser
// must never fail, and what it makes of a name must follow the rules,
// checked here against a reading of them of its own. Any disagreement
// traps.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "control/file_selection.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The page length the text after "PRN" asks for: after the first "/S" is
// taken out, what follows the first "/" must be a number (spaces, a sign,
// then decimal digits, or "$" and hexadecimal digits) that fits 32 bits;
// the page length is its low 16 bits, and 65 otherwise.
std::int16_t ExpectedPageLength(std::string rest) {
  constexpr std::int16_t kDefault = 65;
  if (const std::size_t stop = rest.find("/S"); stop != std::string::npos) rest.erase(stop, 2);
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos) return kDefault;
  std::string_view text = std::string_view(rest).substr(slash + 1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  // from_chars takes no sign for an unsigned number, so every byte left
  // must be a digit of the base.
  if (text.empty()) return kDefault;
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return kDefault;
  const unsigned long long limit =
      base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  if (magnitude > limit) return kDefault;
  const std::uint64_t value = negative ? 0 - magnitude : magnitude;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const travik::PrinterOptions options = travik::ParsePrinterOptions(name);
  const bool printer = name.starts_with("PRN") && name.find('/') != std::string::npos;
  if (!printer) {
    // Any other name is an ordinary file name, left as it is.
    Check(options.daughter_name == name);
    Check(options.page_length == 65);
    Check(!options.stop_at_page_end);
    return 0;
  }
  Check(options.daughter_name == "PRN");
  const std::string rest = name.substr(3);
  Check(options.stop_at_page_end == (rest.find("/S") != std::string::npos));
  Check(options.page_length == ExpectedPageLength(rest));
  return 0;
}
