// The program-wide state through which all operations of a run work.
#ifndef TRAVIK_CONTROL_PROGRAM_STATE_H_
#define TRAVIK_CONTROL_PROGRAM_STATE_H_

#include <cstdint>
#include <memory>
#include <string>

#include "loading/line_node.h"
#include "loading/post_loader.h"
#include "platform/arena.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace travik {

/// Every variable of the run, one instance for the whole run. The
/// operations of all parts of the program read and set these fields
/// directly; the field names are those of the program's design.
///
/// Counters that the original kept in 16 bits (PostNumber,
/// CopiedCount, PostLineNo, LinesOnPage) are wider here, so that a large
/// capture is numbered right; PageLength keeps 16 bits because the printer
/// options define it so.
struct ProgramState {
  explicit ProgramState(Platform& platform_in) : platform(platform_in) {}
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  Platform& platform;

  // File names and channels.
  std::string MotherName;    // upper-cased
  std::string DaughterName;  // upper-cased; exactly "PRN" for the printer
  /// The mother file, read through the loader that owns it.
  std::unique_ptr<PostLoader> MotherFile;
  std::unique_ptr<OutputChannel> DaughterFile;
  std::unique_ptr<OutputChannel> PrinterFile;
  bool AppendMode = false;
  bool DaughterCreated = false;  // the daughter file is new in this run

  // Counters and their four-character texts.
  std::int64_t PostNumber = 0;
  std::int64_t CopiedCount = 0;
  std::string PostNumberText = "   0";
  std::string CopiedCountText = "   0";

  // Browsing position.
  LineNode* CurrentLine = nullptr;
  LineNode* ShownPostStart = nullptr;
  std::int64_t PostLineNo = 0;
  int ScreenRow = 1;

  // The batch of posts in memory.
  Batch CurrentBatch;

  // Printer settings.
  std::int16_t PageLength = 65;
  bool StopAtPageEnd = false;
  std::int64_t LinesOnPage = 0;

  // Key bytes.
  std::uint8_t KeyChar = 0;
  std::uint8_t ScanCode = 0;
  std::uint8_t AnyKey = 0;

  // Flags and display.
  /// Set by a reload of the end-of-batch menu: the first post of the new
  /// batch gets the status bar as soon as it has been drawn to its end,
  /// whichever drawing loop finishes it.
  bool StatusBarDue = false;
  std::uint16_t VideoSegment = 0xB800;
};

}  // namespace travik

#endif  // TRAVIK_CONTROL_PROGRAM_STATE_H_
