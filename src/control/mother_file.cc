#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "control/control_texts.h"
#include "control/file_selection.h"
#include "control/travik_command_line.h"
#include "platform/files/files.h"

namespace travik {

namespace {

/// The capture as the loader reads it: the machine's wait over it, when
/// its reads may keep the program waiting.
std::unique_ptr<InputFile> Watched(Platform& platform, std::unique_ptr<InputFile> capture) {
  if (!platform.watch_capture) return capture;
  return platform.watch_capture(std::move(capture));
}

/// The mother prompt: sets *name to the name typed; false when the prompt
/// was cancelled.
bool AskMotherName(Console& console, Keyboard& keyboard, std::string* name) {
  std::optional<std::string> typed =
      AskName(console, keyboard, texts::kMotherPrompt, texts::kMotherMissing);
  if (!typed) return false;
  *name = std::move(*typed);
  return true;
}

/// The mother file by its name, from the command line or the prompt,
/// asked for again until a file that can be read is named, then opened.
/// False when a prompt was cancelled.
bool OpenNamedMotherFile(Platform& platform, FileNames& names, BatchStore& store) {
  Console& console = platform.console;
  const std::vector<std::string>& arguments = platform.arguments;
  names.mother_name = arguments.empty() ? std::string() : ProgramFileName(arguments[0]);
  if (names.mother_name.empty() && !AskMotherName(console, platform.keyboard, &names.mother_name)) {
    return false;
  }

  while (!ReadableFileExists(names.mother_name)) {
    // The not-found line always goes on row 2, over whatever was there; the
    // next prompt follows on the row below it.
    console.MoveCursor(1, 2);
    console.Write("\a");
    console.Write(texts::kNotFound);
    console.Write("\"" + names.mother_name + "\". ");
    console.WriteLine();
    if (!AskMotherName(console, platform.keyboard, &names.mother_name)) return false;
  }

  store.OpenMother(Watched(platform, InputFile::Open(names.mother_name)));
  return true;
}

}  // namespace

bool AskMotherFile(Platform& platform, FileNames& names, BatchStore& store) {
  Console& console = platform.console;
  if (CaptureFromStandardInput(platform.arguments)) {
    // Read as a file would be, batch after batch, under the name "-".
    names.mother_name = std::string(kStandardStreamOperand);
    names.mother_on_standard_input = true;
    store.OpenMother(Watched(platform, platform.open_standard_input()));
  } else if (!OpenNamedMotherFile(platform, names, store)) {
    return false;
  }
  console.Write(texts::kMotherEcho);
  console.WriteLine(names.mother_name);
  return true;
}

}  // namespace travik
