// Every text the copying and printing code shows, as CP437 bytes.
#ifndef TRAVIK_OUTPUT_OUTPUT_TEXTS_H_
#define TRAVIK_OUTPUT_OUTPUT_TEXTS_H_

#include <string_view>

#include "platform/text/cp437.h"

namespace travik::output_texts {

/// On row 24 while a post is copied; the double bar stands where the key
/// bar's left border was.
inline constexpr std::string_view kCopyInProgress = "║ Kopiering pågår"_cp437;

/// On row 24 at a page end when the printer is to stop for paper.
inline constexpr std::string_view kAdjustPrinter =
    "Justera printern och tryck någon tangent!"_cp437;

}  // namespace travik::output_texts

#endif  // TRAVIK_OUTPUT_OUTPUT_TEXTS_H_
