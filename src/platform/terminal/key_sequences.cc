#include "platform/terminal/key_sequences.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "platform/machine/keyboard.h"
#include "platform/terminal/curses_keys.h"

namespace travik {
namespace {

constexpr std::size_t kBaseKeys = 22;

// The PC's scan codes of each base key, alone, with Shift, with Ctrl and
// with Alt (the enhanced keyboard's).
constexpr std::array<std::uint8_t, kBaseKeys> kPlain = {
    kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
    kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, 133, 134};
constexpr std::array<std::uint8_t, kBaseKeys> kShift = {
    kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
    84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 135, 136};
constexpr std::array<std::uint8_t, kBaseKeys> kCtrl = {
    141, 145, 115, 116, 119, 117, 132, 118, 146, 147,
    94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138};
constexpr std::array<std::uint8_t, kBaseKeys> kAlt = {
    152, 160, 155, 157, 151, 159, 153, 161, 162, 163,
    104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 139, 140};

constexpr char kEscByte = 27;

// The base key of a sequence's final byte in the forms ESC [ 1 ; m X and
// ESC O X.
std::optional<BaseKey> KeyOfFinal(char final_byte) {
  switch (final_byte) {
    case 'A': return BaseKey::kUp;
    case 'B': return BaseKey::kDown;
    case 'C': return BaseKey::kRight;
    case 'D': return BaseKey::kLeft;
    case 'H': return BaseKey::kHome;
    case 'F': return BaseKey::kEnd;
    case 'P': return BaseKey::kF1;
    case 'Q': return BaseKey::kF2;
    case 'R': return BaseKey::kF3;
    case 'S': return BaseKey::kF4;
    default: return std::nullopt;
  }
}

// rxvt's arrows with a modifier end in a small letter: ESC O a for Ctrl-Up,
// ESC [ a for Shift-Up.
std::optional<BaseKey> ArrowOfSmallFinal(char final_byte) {
  if (final_byte < 'a' || final_byte > 'd') return std::nullopt;
  return KeyOfFinal(static_cast<char>(final_byte - 'a' + 'A'));
}

// The base key of the number in ESC [ n ~ (and in rxvt's ESC [ n ^).
std::optional<BaseKey> KeyOfNumber(int number) {
  switch (number) {
    case 1: case 7: return BaseKey::kHome;
    case 2: return BaseKey::kIns;
    case 3: return BaseKey::kDel;
    case 4: case 8: return BaseKey::kEnd;
    case 5: return BaseKey::kPgUp;
    case 6: return BaseKey::kPgDn;
    case 11: case 12: case 13: case 14: case 15:
      return static_cast<BaseKey>(static_cast<int>(BaseKey::kF1) + number - 11);
    case 17: case 18: case 19: case 20: case 21:
      return static_cast<BaseKey>(static_cast<int>(BaseKey::kF6) + number - 17);
    case 23: return BaseKey::kF11;
    case 24: return BaseKey::kF12;
    default: return std::nullopt;
  }
}

// The numbers of a parameter string such as "1;5"; none when it holds
// anything else (a private form such as "?1").
std::optional<std::vector<int>> Numbers(std::string_view text) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  for (;;) {
    const std::size_t semicolon = text.find(';');
    const std::string_view part = text.substr(0, semicolon);
    int number = 0;
    if (!part.empty()) {
      const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
      if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    }
    numbers.push_back(number);
    if (semicolon == std::string_view::npos) return numbers;
    text.remove_prefix(semicolon + 1);
  }
}

// What the application keypad sends after ESC O, as a PC's keypad gives
// it without NumLock (a terminal sends these sequences for the keypad's
// digits only then): the keys printed under the digits, the operators as
// themselves, Enter as Enter; its 5 gives nothing.
std::string KeypadBytes(char final_byte) {
  switch (final_byte) {
    case 'M': return "\r";
    case 'p': return ExtendedKey(kIns);
    case 'q': return ExtendedKey(kEnd);
    case 'r': return ExtendedKey(kDown);
    case 's': return ExtendedKey(kPgDn);
    case 't': return ExtendedKey(kLeft);
    case 'v': return ExtendedKey(kRight);
    case 'w': return ExtendedKey(kHome);
    case 'x': return ExtendedKey(kUp);
    case 'y': return ExtendedKey(kPgUp);
    case 'n': return ExtendedKey(kDel);
    case 'j': return "*";
    case 'k': return "+";
    case 'l': return ",";
    case 'm': return "-";
    case 'o': return "/";
    case 'X': return "=";
    default: return {};
  }
}

bool IsParameterByte(std::uint32_t c) { return c >= 0x20 && c <= 0x3F; }
bool IsFinalByte(std::uint32_t c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace

std::string PcModifiedKeyBytes(BaseKey key, int modifier) {
  const auto index = static_cast<std::size_t>(key);
  const int bits = modifier > 1 ? modifier - 1 : 0;
  if (bits & 4) return ExtendedKey(kCtrl[index]);
  if (bits & (2 | 8)) return ExtendedKey(kAlt[index]);
  if (bits & 1) return ExtendedKey(kShift[index]);
  return ExtendedKey(kPlain[index]);
}

std::string PcKeyBytesOfKeyName(std::string_view name) {
  struct Named {
    std::string_view prefix;
    BaseKey key;
  };
  static constexpr Named kNamed[] = {
      {"kUP", BaseKey::kUp},     {"kDN", BaseKey::kDown},   {"kLFT", BaseKey::kLeft},
      {"kRIT", BaseKey::kRight}, {"kHOM", BaseKey::kHome},  {"kEND", BaseKey::kEnd},
      {"kPRV", BaseKey::kPgUp},  {"kNXT", BaseKey::kPgDn},  {"kIC", BaseKey::kIns},
      {"kDC", BaseKey::kDel},
  };
  // The keypad's keys that curses knows by name, as KeypadBytes gives them.
  static constexpr std::pair<std::string_view, char> kKeypad[] = {
      {"kpZRO", 'p'}, {"kpDOT", 'n'}, {"kpADD", 'k'}, {"kpSUB", 'm'},
      {"kpMUL", 'j'}, {"kpDIV", 'o'}, {"kpCMA", 'l'},
  };
  for (const auto& [keypad_name, final_byte] : kKeypad) {
    if (name == keypad_name) return KeypadBytes(final_byte);
  }
  for (const Named& named : kNamed) {
    if (name.size() != named.prefix.size() + 1 || !name.starts_with(named.prefix)) continue;
    const char digit = name.back();
    if (digit < '2' || digit > '8') return {};
    return PcModifiedKeyBytes(named.key, digit - '0');
  }
  return {};
}

void KeySequenceReader::Take(bool is_key_code, std::uint32_t value, const char* name,
                             std::string* out) {
  const bool character = !is_key_code;
  switch (state_) {
    case State::kIdle:
      break;
    case State::kEscape:
      if (character && (value == '[' || value == 'O')) {
        state_ = value == '[' ? State::kCsi : State::kSs3;
        parameters_.clear();
        too_long_ = false;
        return;
      }
      // Esc on its own, and then whatever came.
      out->push_back(kEscByte);
      state_ = State::kIdle;
      break;
    case State::kCsi:
    case State::kSs3:
      // The Linux console's F1 to F5: ESC [ [ A to E.
      if (character && state_ == State::kCsi && value == '[' && parameters_.empty()) {
        parameters_ = "[";
        return;
      }
      if (character && IsParameterByte(value) && parameters_ != "[") {
        if (parameters_.size() < kMostParameters) {
          parameters_.push_back(static_cast<char>(value));
        } else {
          too_long_ = true;
        }
        return;
      }
      if (character && IsFinalByte(value)) {
        Finish(static_cast<char>(value), out);
        state_ = State::kIdle;
        return;
      }
      // Not a sequence after all: what came of it is dropped.
      state_ = State::kIdle;
      break;
  }
  if (character && value == static_cast<std::uint32_t>(kEscByte)) {
    state_ = State::kEscape;
    return;
  }
  if (is_key_code && name != nullptr) {
    const std::string named = PcKeyBytesOfKeyName(name);
    if (!named.empty()) {
      *out += named;
      return;
    }
  }
  *out += PcKeyBytes(is_key_code, value);
}

void KeySequenceReader::EndOfInput(std::string* out) {
  if (state_ == State::kEscape) out->push_back(kEscByte);
  state_ = State::kIdle;
}

void KeySequenceReader::Finish(char final_byte, std::string* out) {
  if (too_long_) return;
  if (parameters_ == "[") {
    if (final_byte >= 'A' && final_byte <= 'E') {
      *out += PcModifiedKeyBytes(static_cast<BaseKey>(static_cast<int>(BaseKey::kF1) + final_byte - 'A'), 1);
    }
    return;
  }
  const std::optional<std::vector<int>> numbers = Numbers(parameters_);
  if (!numbers) return;
  const int count = static_cast<int>(numbers->size());
  if (state_ == State::kSs3) {
    // ESC O X, and the modified forms ESC O m X and ESC O 1 ; m X.
    const int modifier = count == 0 ? 1 : numbers->back();
    if (const std::optional<BaseKey> key = KeyOfFinal(final_byte)) {
      *out += PcModifiedKeyBytes(*key, modifier);
      return;
    }
    // rxvt's Ctrl with an arrow.
    if (const std::optional<BaseKey> arrow = ArrowOfSmallFinal(final_byte); arrow && count == 0) {
      *out += PcModifiedKeyBytes(*arrow, 5);
      return;
    }
    if (count == 0) *out += KeypadBytes(final_byte);
    return;
  }
  // rxvt's Shift with an arrow: the arrow.
  if (const std::optional<BaseKey> arrow = ArrowOfSmallFinal(final_byte); arrow && count == 0) {
    *out += PcModifiedKeyBytes(*arrow, 2);
    return;
  }
  // ESC [ X and ESC [ 1 ; m X.
  if (const std::optional<BaseKey> key = KeyOfFinal(final_byte)) {
    if (count <= 2 && (count == 0 || (*numbers)[0] == 1)) {
      *out += PcModifiedKeyBytes(*key, count == 2 ? (*numbers)[1] : 1);
    }
    return;
  }
  // ESC [ n ~ and ESC [ n ; m ~; rxvt's ESC [ n ^ (Ctrl), $ (Shift) and
  // @ (Ctrl with Shift).
  if (count == 0 || count > 2) return;
  const std::optional<BaseKey> key = KeyOfNumber((*numbers)[0]);
  if (!key) return;
  switch (final_byte) {
    case '~': *out += PcModifiedKeyBytes(*key, count == 2 ? (*numbers)[1] : 1); return;
    case '^': if (count == 1) *out += PcModifiedKeyBytes(*key, 5); return;
    case '$': if (count == 1) *out += PcModifiedKeyBytes(*key, 2); return;
    case '@': if (count == 1) *out += PcModifiedKeyBytes(*key, 6); return;
    default: return;
  }
}

}  // namespace travik
