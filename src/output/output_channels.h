// Where copies and hardcopies go, and what is counted on the way.
#ifndef TRAVIK_OUTPUT_OUTPUT_CHANNELS_H_
#define TRAVIK_OUTPUT_OUTPUT_CHANNELS_H_

#include <cstdint>
#include <memory>

#include "platform/files/files.h"
#include "platform/text/utf8_text.h"

namespace travik {

/// The output side of a run. File selection opens the channels and sets
/// the page settings; copying and printing write and count; the end of the
/// run closes the channels.
///
/// The counters (copied_count, lines_on_page) are 64 bits wide, so no run
/// wraps them; page_length keeps 16 bits because the printer options define
/// it so (its low 16 bits).
struct OutputChannels {
  /// The daughter file, or the printer when the daughter is "PRN".
  std::unique_ptr<OutputChannel> daughter_file;
  /// The printer for hardcopies; open only when the daughter is a file.
  std::unique_ptr<OutputChannel> printer_file;
  bool daughter_is_printer = false;
  /// The user chose to append to an existing daughter file.
  bool append_mode = false;
  /// The daughter file is new: this run's open made it (and so it is
  /// removed at the end when it received no copy and is still empty).
  bool daughter_created = false;
  /// The character set of the copies in a daughter file; the printer
  /// keeps its own form.
  Charset daughter_charset = Charset::kCp437;

  /// Printed lines per page, and whether to stop for paper at a page end.
  std::int16_t page_length = 65;
  bool stop_at_page_end = false;
  /// Lines on the printer page in progress: 0 until something is printed.
  std::int64_t lines_on_page = 0;
  /// F10 copies made in this run; hardcopies are not counted.
  std::int64_t copied_count = 0;

  /// The channel that reaches the printer: the daughter when it is "PRN",
  /// else printer_file.
  OutputChannel& PrinterChannel() { return *PrinterSlot(); }
  /// Where the printer's channel is kept, for putting a fresh one in its
  /// place.
  std::unique_ptr<OutputChannel>& PrinterSlot() {
    return daughter_is_printer ? daughter_file : printer_file;
  }
};

}  // namespace travik

#endif  // TRAVIK_OUTPUT_OUTPUT_CHANNELS_H_
