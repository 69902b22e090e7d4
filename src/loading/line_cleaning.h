// Cleaning a captured line into the text that is stored and shown.
#ifndef TRAVIK_LOADING_LINE_CLEANING_H_
#define TRAVIK_LOADING_LINE_CLEANING_H_

#include <string>
#include <string_view>

namespace travik {

/// Drops bytes outside the allowed set, turns the ten 7-bit national codes
/// into CP437 Swedish letters, then applies backspaces. Never longer than
/// its argument.
std::string CleanLine(std::string_view text);

/// The same into a caller's buffer of at least text.size() bytes; returns
/// the cleaned length. For the loader's hot path.
std::size_t CleanLineInto(std::string_view text, char* out);

}  // namespace travik

#endif  // TRAVIK_LOADING_LINE_CLEANING_H_
