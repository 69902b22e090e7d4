// Copying the shown post to the daughter file or the printer, and printing.
#ifndef TRAVIK_OUTPUT_COPY_AND_PRINT_H_
#define TRAVIK_OUTPUT_COPY_AND_PRINT_H_

#include "control/program_state.h"

namespace travik {

/// The printer channel: DaughterFile when DaughterName is "PRN", else
/// PrinterFile.
OutputChannel& PrinterChannel(ProgramState& s);

/// Prints the text of CurrentLine with a three-space margin, starting a new
/// page (form feed, optional pause) when the page is full.
void PrintLine(ProgramState& s);

/// Copies the shown post (F10), counts the copy, flushes the daughter file
/// and goes on with NextPost.
void CopyPost(ProgramState& s);

/// Prints the shown post on the printer (F8); the screen and CurrentLine
/// stay as they were.
void HardcopyPost(ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_OUTPUT_COPY_AND_PRINT_H_
