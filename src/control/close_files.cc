#include <memory>
#include <optional>

#include "control/ending.h"
#include "platform/process/termination.h"

namespace travik {

ClosingFailures CloseFiles(BatchStore& store, OutputChannels& outputs) {
  // Every channel is closed whatever happened to the one before.
  const auto close_channel = [](std::unique_ptr<OutputChannel>& channel) {
    std::optional<FileError> failure;
    if (!channel) return failure;
    try {
      channel->Close();
    } catch (const FileError& error) {
      failure = error;
    }
    return failure;
  };

  store.CloseMother();
  ClosingFailures failures;
  std::optional<FileError> daughter = close_channel(outputs.daughter_file);
  (outputs.daughter_is_printer ? failures.printer : failures.daughter_file) = std::move(daughter);
  if (std::optional<FileError> printer = close_channel(outputs.printer_file)) {
    failures.printer = std::move(printer);
  }
  outputs.printer_file.reset();
  store.Release();

  // A daughter file that this run created and never copied to is removed,
  // by the path it was opened with, while it is still that empty file. An
  // old file, appended to or to be overwritten, is kept: without a copy it
  // holds what it held.
  if (!outputs.daughter_is_printer && outputs.copied_count == 0 && outputs.daughter_created &&
      outputs.daughter_file) {
    outputs.daughter_file->EraseIfStillEmpty();
  }
  outputs.daughter_file.reset();
  return failures;
}

}  // namespace travik
