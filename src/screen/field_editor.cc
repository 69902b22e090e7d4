#include "screen/field_editor.h"

#include <cstdint>
#include <utility>

namespace travik {

namespace {

bool Takes(FieldKind kind, std::uint8_t byte) {
  switch (kind) {
    case FieldKind::kName:
      return byte >= 33;
    case FieldKind::kText:
      return byte >= ' ';
    case FieldKind::kDigits:
      return byte >= '0' && byte <= '9';
  }
  return false;
}

/// The byte that a key stands for in the field, or nothing for a key the
/// field ignores.
std::optional<std::uint8_t> FieldByte(const Key& key, ExtendedKeys extended_keys) {
  if (extended_keys == ExtendedKeys::kIgnored) {
    if (key.extended() || key.stray) return std::nullopt;
    return key.byte;
  }
  if (!key.extended()) return key.byte;
  return key.scan == kF1 ? std::uint8_t{kEsc} : key.scan;
}

}  // namespace

std::optional<std::string> EditField(Console& console, TrackingKeyboard& keyboard,
                                     const FieldRules& rules, std::string initial) {
  console.Write(initial);
  std::string text = std::move(initial);
  for (;;) {
    const std::optional<std::uint8_t> byte = FieldByte(ReadKey(keyboard), rules.extended_keys);
    if (!byte) continue;
    if (*byte == kEnter) return text;
    if (*byte == kEsc) return std::nullopt;
    if (*byte == kBackspace) {
      if (!text.empty()) {
        console.Write("\b \b");
        text.pop_back();
      }
    } else if (Takes(rules.kind, *byte)) {
      // The field shows what it holds and no more, so its row never wraps.
      if (text.size() < rules.max_length) {
        console.Write(std::string_view(reinterpret_cast<const char*>(&*byte), 1));
        text.push_back(static_cast<char>(*byte));
      } else {
        console.Write("\a");
      }
    }
  }
}

}  // namespace travik
