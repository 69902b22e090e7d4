#include <memory>
#include <optional>

#include "control/ending.h"
#include "platform/process/termination.h"

namespace travik {

void CloseFiles(BatchStore& store, OutputChannels& outputs) {
  // Every channel is closed whatever happened to the one before; the first
  // failure is the one reported.
  std::optional<FileError> failure;
  const auto close_channel = [&failure](std::unique_ptr<OutputChannel>& channel) {
    if (!channel) return;
    try {
      channel->Close();
    } catch (const FileError& error) {
      if (!failure) failure = error;
    }
  };

  store.CloseMother();
  close_channel(outputs.DaughterFile);
  close_channel(outputs.PrinterFile);
  outputs.PrinterFile.reset();
  store.Release();

  // A daughter file that this run created and never copied to is removed,
  // by the path it was opened with, while it is still that empty file. An
  // old file, appended to or to be overwritten, is kept: without a copy it
  // holds what it held.
  if (!outputs.DaughterIsPrinter && outputs.CopiedCount == 0 && outputs.DaughterCreated) {
    if (auto* file = dynamic_cast<DiskFile*>(outputs.DaughterFile.get())) file->EraseIfStillEmpty();
  }
  outputs.DaughterFile.reset();
  if (failure) throw *failure;
}

}  // namespace travik
