// The system print spooler as the printer device PRN.
#ifndef TRAVIK_PLATFORM_FILES_SPOOLER_PRINTER_H_
#define TRAVIK_PLATFORM_FILES_SPOOLER_PRINTER_H_

#include <chrono>
#include <memory>

#include "platform/files/files.h"

namespace travik {

/// How long the program waits for the spooler to take more text, or to
/// finish at the end, before it gives up on it: long enough for a busy
/// machine, short enough that a spooler that hangs does not hold the user.
inline constexpr std::chrono::milliseconds kSpoolerPatience{30000};

/// PRN as the system print spooler: lp, started at the first write, reads
/// the text converted to UTF-8 (CR, LF and form feed stay as they are).
/// Flush returns once lp has read everything written so far. A lp that
/// ends before it has read everything refused the job, and one that ends
/// with a failure after the channel is closed failed it: the FileError
/// then holds lp's own message (its standard error) and how it ended. A
/// lp that takes nothing, or does not finish, for `patience` is given up
/// with a FileError.
std::unique_ptr<OutputChannel> OpenSpooler(
    std::chrono::milliseconds patience = kSpoolerPatience);

}  // namespace travik

#endif  // TRAVIK_PLATFORM_FILES_SPOOLER_PRINTER_H_
