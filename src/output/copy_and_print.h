// Copying the shown post to the daughter file or the printer, and printing.
#ifndef TRAVIK_OUTPUT_COPY_AND_PRINT_H_
#define TRAVIK_OUTPUT_COPY_AND_PRINT_H_

#include <string_view>

#include "loading/post_store.h"
#include "output/output_channels.h"
#include "platform/machine/console.h"
#include "platform/machine/keyboard.h"

namespace travik {

/// Prints one line with a three-space margin, starting a new page (form
/// feed, then the pause for paper on row 24 when asked for) when the page
/// is full.
void PrintLine(OutputChannels& out, std::string_view text, Console& console, Keyboard& keyboard);

/// F10: shows the copy message on row 24 (followed by `progress`, where a
/// copy of several posts tells how far it has come), writes the post to
/// the daughter file in its form (see DaughterFormat) or prints it, then
/// one empty line, flushes, and counts the copy once it got there: a
/// failure (FileError) leaves it uncounted. Moving on to the next post is
/// the caller's.
void CopyPost(OutputChannels& out, const PostView& post, Console& console, Keyboard& keyboard,
              std::string_view progress = {});

/// F8: prints the post on the printer, then one empty line, and flushes.
/// Writes nothing on the screen.
void HardcopyPost(OutputChannels& out, const PostView& post, Console& console, Keyboard& keyboard);

}  // namespace travik

#endif  // TRAVIK_OUTPUT_COPY_AND_PRINT_H_
