/*
 * Translates a typed letter into the key it stands for in a place, so that a key loop can handle
 * both alike.
 */
#include "screen/letter_keys.h"

namespace travik {

namespace {

constexpr std::uint8_t kEnter = 13;

// The same form ReadKey gives a real extended key: byte 0, then the scan code.
Key Extended(std::uint8_t scan) { return Key{0, scan, false}; }

bool InPost(KeyPlace place) {
  return place == KeyPlace::kPostAtRest || place == KeyPlace::kPageWait;
}

}  // namespace

Key WithLetterKeys(Key key, KeyPlace place) {
  // A stray scan code may equal a letter's byte; translated, it would set off a command nobody
  // typed.
  if (key.extended() || key.stray) return key;
  const bool in_post = InPost(place);
  const bool in_post_or_list = in_post || place == KeyPlace::kPostList;
  switch (key.byte) {
    case 'q':
      if (place == KeyPlace::kSummary) return Key{kEnter, 0, false};
      // Every place but the summary takes q as F1.
      return Extended(kF1);
    case 's':
      return in_post_or_list ? Extended(kF10) : key;
    case 'p':
      return in_post_or_list ? Extended(kF8) : key;
    case 'f':
      return place == KeyPlace::kBatchEndMenu ? Extended(kF5) : key;
    case 'b':
      return in_post ? Extended(kPgUp) : key;
    case 'j':
      return in_post_or_list ? Extended(kDown) : key;
    case 'k':
      return in_post_or_list ? Extended(kUp) : key;
    case 'g':
      return in_post_or_list ? Extended(kHome) : key;
    case 'G':
      return in_post_or_list ? Extended(kEnd) : key;
    case ' ':
      if (place == KeyPlace::kPageWait) return Extended(kPgDn);
      if (place == KeyPlace::kPostAtRest) return Extended(kRight);
      // In the list and the menus Space stays an ordinary key.
      return key;
    default:
      return key;
  }
}

}  // namespace travik
