// The reversed colours that show a search hit and the post list's cursor.
#ifndef TRAVIK_SCREEN_REVERSED_COLOURS_H_
#define TRAVIK_SCREEN_REVERSED_COLOURS_H_

#include <cstdint>

namespace travik {

/// A colour byte with the text's colour and the background's traded:
/// yellow on blue becomes blue on yellow, black on light grey light grey on
/// black.
inline std::uint8_t ReversedColours(std::uint8_t colours) {
  return static_cast<std::uint8_t>(((colours & 0x0F) << 4) | (colours >> 4));
}

}  // namespace travik

#endif  // TRAVIK_SCREEN_REVERSED_COLOURS_H_
