// The printer device PRN.
#ifndef TRAVIK_PLATFORM_FILES_PRINTER_H_
#define TRAVIK_PLATFORM_FILES_PRINTER_H_

#include <memory>
#include <string>

#include "platform/files/files.h"

namespace travik {

/// Opens PRN. Opening never fails by itself, as on DOS; a failing write,
/// flush or close is a FileError. With a non-empty printer_path the raw
/// CP437 bytes are appended to that file, each write at once; otherwise
/// the output goes to the system print spooler (see OpenSpooler).
std::unique_ptr<OutputChannel> OpenPrinter(const std::string& printer_path);

}  // namespace travik

#endif  // TRAVIK_PLATFORM_FILES_PRINTER_H_
