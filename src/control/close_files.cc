#include "control/ending.h"
#include "platform/termination.h"

namespace travik {

namespace {

/// Runs one step of closing; a failure there is ignored, as the end of a
/// run reports none.
template <typename Step>
void IgnoringFailure(Step step) {
  try {
    step();
  } catch (const FileError&) {
  }
}

}  // namespace

void CloseFiles(ProgramState& s) {
  const bool printer_is_daughter = s.DaughterName == "PRN";
  s.MotherFile.reset();
  if (s.DaughterFile) IgnoringFailure([&] { s.DaughterFile->Close(); });
  if (!printer_is_daughter && s.PrinterFile) {
    IgnoringFailure([&] { s.PrinterFile->Close(); });
    s.PrinterFile.reset();
  }
  s.platform.heap.HeapRelease(s.CurrentBatch.StoreMark.heap);
  s.CurrentLine = nullptr;
  s.ShownPostStart = nullptr;

  // A daughter file that this run created and never copied to is removed,
  // by the path it was opened with. An old file, appended to or to be
  // overwritten, is kept: without a copy it holds what it held.
  if (!printer_is_daughter && s.CopiedCount == 0 && s.DaughterCreated) {
    if (auto* file = dynamic_cast<DiskFile*>(s.DaughterFile.get())) {
      IgnoringFailure([&] { file->Erase(); });
    }
  }
  s.DaughterFile.reset();
}

}  // namespace travik

