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

void CloseFiles(BatchStore& store, OutputChannels& outputs) {
  store.CloseMother();
  if (outputs.DaughterFile) IgnoringFailure([&] { outputs.DaughterFile->Close(); });
  if (outputs.PrinterFile) {
    IgnoringFailure([&] { outputs.PrinterFile->Close(); });
    outputs.PrinterFile.reset();
  }
  store.Release();

  // A daughter file that this run created and never copied to is removed,
  // by the path it was opened with. An old file, appended to or to be
  // overwritten, is kept: without a copy it holds what it held.
  if (!outputs.DaughterIsPrinter && outputs.CopiedCount == 0 && outputs.DaughterCreated) {
    if (auto* file = dynamic_cast<DiskFile*>(outputs.DaughterFile.get())) {
      IgnoringFailure([&] { file->Erase(); });
    }
  }
  outputs.DaughterFile.reset();
}

}  // namespace travik
