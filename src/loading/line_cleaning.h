// Cleaning a captured line into the text that is stored and shown.
#ifndef TRAVIK_LOADING_LINE_CLEANING_H_
#define TRAVIK_LOADING_LINE_CLEANING_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace travik {

/// The Swedish letters in CP437, in the order of kNationalCodes:
/// Ä Ö Å Ü É ä ö å ü é.
inline constexpr std::array<std::uint8_t, 10> kNationalLetters = {
    0x8E, 0x99, 0x8F, 0x9A, 0x90, 0x84, 0x94, 0x86, 0x81, 0x82};

/// The 7-bit codes that stand for those letters in the Swedish variant of
/// ISO 646 for names: [ \ ] ^ @ { | } ~ `.
inline constexpr std::array<std::uint8_t, 10> kNationalCodes = {
    0x5B, 0x5C, 0x5D, 0x5E, 0x40, 0x7B, 0x7C, 0x7D, 0x7E, 0x60};

/// The bytes a stored line may keep: backspace, LF, CR, 32 to 126 and the
/// ten national letters (108 values). Every other byte is dropped.
inline constexpr std::array<bool, 256> kAllowedChars = [] {
  std::array<bool, 256> allowed{};
  allowed[8] = allowed[10] = allowed[13] = true;
  for (int b = 32; b <= 126; ++b) allowed[b] = true;
  for (std::uint8_t letter : kNationalLetters) allowed[letter] = true;
  return allowed;
}();

/// Drops bytes outside the allowed set, turns the ten 7-bit national codes
/// into CP437 Swedish letters, then applies backspaces. Never longer than
/// its argument. For tests: the loader cleans with CleanTranslatedInto.
std::string CleanLine(std::string_view text);

/// The same into a caller's buffer of at least text.size() bytes; returns
/// the cleaned length. For tests, as CleanLine.
std::size_t CleanLineInto(std::string_view text, char* out);

/// How far past the text CleanTranslatedInto reads, and past the cleaned
/// text it writes.
inline constexpr std::size_t kCleanOverrun = 64;

/// CleanLineInto for a text whose national codes have been turned into
/// their letters already, as the loader's reader hands lines out: runs of
/// bytes that stay as they are go across in whole vectors. The text must
/// be readable kCleanOverrun bytes past its end (their values do not
/// matter), and the buffer hold text.size() + kCleanOverrun bytes.
std::size_t CleanTranslatedInto(std::string_view text, char* out);

namespace clean_detail {
/// CleanTranslatedInto sixteen bytes at a time (SSE2), or a byte at a
/// time where there is no SSE2.
std::size_t CleanTranslatedBaseline(std::string_view text, char* out);
/// CleanTranslatedInto with AVX-512 (F, BW, VBMI2), or null where the
/// processor has not got it.
extern std::size_t (*const kCleanTranslatedAvx512)(std::string_view text, char* out);
}  // namespace clean_detail

}  // namespace travik

#endif  // TRAVIK_LOADING_LINE_CLEANING_H_
