// Choosing the mother and daughter files, and the text work they need.
#ifndef TRAVIK_CONTROL_FILE_SELECTION_H_
#define TRAVIK_CONTROL_FILE_SELECTION_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "control/batch_store.h"
#include "control/file_names.h"
#include "output/output_channels.h"
#include "platform/machine/console.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/platform.h"
#include "platform/text/cp437_case.h"

namespace travik {

/// A file name from the command line as the program keeps it: upper-cased,
/// whole, whatever its length.
inline std::string ProgramFileName(std::string_view name) { return UpCaseStr(name); }

/// The one-line input field: the prompt at (column, row), then up to 40
/// typed characters (one more is refused with the bell and not shown);
/// nothing when cancelled with Esc or F1, so that whatever is typed, "###"
/// too, is a name. An extended key types its scan code. On Enter the
/// prompt row is blanked and the cursor left at its first column.
std::optional<std::string> ReadField(Console& console, Keyboard& keyboard, int column, int row,
                                     std::string_view prompt);

/// Asks for a file name with ReadField on the cursor's row until one is
/// typed, writing missing and an end of line after an empty answer. The
/// name upper-cased, or nothing when the prompt was cancelled.
std::optional<std::string> AskName(Console& console, Keyboard& keyboard, std::string_view prompt,
                                   std::string_view missing);

/// Sets mother_name and opens the mother file, asking until a file that can
/// be read is named; "-" as the first argument takes standard input
/// instead, asking nothing. False when a prompt was cancelled: the run
/// ends.
[[nodiscard]] bool AskMotherFile(Platform& platform, FileNames& names, BatchStore& store);

/// What printer options in a daughter name come to.
struct PrinterOptions {
  std::string daughter_name;
  std::int16_t page_length = 65;
  bool stop_at_page_end = false;
};

/// Turns "PRN/62/S" and its like into the name "PRN" with a page length
/// and the stop at page ends. A name that does not begin with "PRN" or
/// holds no "/" stays as it is, with the defaults.
PrinterOptions ParsePrinterOptions(std::string_view daughter_name);

/// Sets daughter_name, opens the daughter file (or the printer as the
/// daughter) and, for a file, the printer, and sets the page settings.
/// False when the prompt was cancelled: the mother file has been closed
/// and the run ends.
[[nodiscard]] bool AskDaughterFile(Platform& platform, FileNames& names, OutputChannels& outputs,
                                   BatchStore& store);

}  // namespace travik

#endif  // TRAVIK_CONTROL_FILE_SELECTION_H_
