// Choosing the mother and daughter files, and the text work they need.
#ifndef TRAVIK_CONTROL_FILE_SELECTION_H_
#define TRAVIK_CONTROL_FILE_SELECTION_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "control/program_state.h"

namespace travik {

/// a-z and the eight CP437 national letters in upper case; other bytes as
/// they are.
std::uint8_t UpCaseChar(std::uint8_t c);
std::string UpCaseStr(std::string_view text);

/// The most characters the input field takes.
inline constexpr std::size_t kFieldLength = 40;

/// A file name from the command line as the program keeps it: upper-cased,
/// whole, whatever its length.
std::string ProgramFileName(std::string_view name);

/// The one-line input field: the prompt at (column, row), then up to 40
/// typed characters (one more is refused with the bell and not shown);
/// "###" when cancelled with Esc or F1. An extended key types its scan
/// code. On Enter the prompt row is blanked and the cursor left at its
/// first column.
std::string ReadField(ProgramState& s, int column, int row, std::string_view prompt);

/// Sets MotherName and opens MotherFile, asking until an existing file is
/// named; a cancelled prompt ends the run.
void AskMotherFile(ProgramState& s);

/// Turns "PRN/62/S" and its like into DaughterName "PRN" with PageLength
/// and StopAtPageEnd.
void ParsePrinterOptions(ProgramState& s);

/// Sets DaughterName and AppendMode and opens DaughterFile and, for a
/// file, PrinterFile; a cancelled prompt closes the mother file and ends
/// the run.
void AskDaughterFile(ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_CONTROL_FILE_SELECTION_H_
