// The UTF-8 form of the program's text: every CP437 byte as the glyph the
// screen shows for it, and LF line ends where the program writes CR LF.
#ifndef TRAVIK_PLATFORM_TEXT_UTF8_TEXT_H_
#define TRAVIK_PLATFORM_TEXT_UTF8_TEXT_H_

#include <string>
#include <string_view>

namespace travik {

/// The character set a daughter file is written in (TRAVIK_CHARSET).
enum class Charset {
  kCp437,  // the bytes as the program holds them, lines ended by CR LF
  kUtf8,   // every byte as its glyph in UTF-8, lines ended by LF
};

/// Appends every byte as the UTF-8 form of its glyph: a stored LF becomes
/// ◙ and byte 0 a blank, as on the screen.
void AppendGlyphsAsUtf8(std::string_view cp437, std::string* out);

/// Appends a piece of daughter-file text in its UTF-8 form: each CR LF as
/// one LF, every other byte (a CR or LF on its own among them) as its
/// glyph. A line end is recognised within one piece only; the program
/// writes each line end whole.
void AppendUtf8Text(std::string_view cp437_text, std::string* out);

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TEXT_UTF8_TEXT_H_
