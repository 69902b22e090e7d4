#include <optional>
#include <string>
#include <utility>

#include "control/control_texts.h"
#include "control/file_selection.h"
#include "platform/files/files.h"

namespace travik {

namespace {

bool IsPrinter(std::string_view name) { return name == "PRN"; }

void ShowDaughterBox(Console& console) {
  console.WriteLine();
  for (std::string_view line : texts::kDaughterBox) console.WriteLine(line);
  console.WriteLine();
}

/// Asks whether an existing daughter file is overwritten; true when the
/// answer is N, so that the run appends to it.
bool AskAppend(Console& console, Keyboard& keyboard, const std::string& name) {
  console.Write(texts::kOverwriteBefore);
  console.Write(name);
  console.Write(texts::kOverwriteAfter);
  std::uint8_t answer;
  do {
    answer = keyboard.ReadKeyByte();
  } while (answer != 'J' && answer != 'N' && answer != 'j' && answer != 'n');
  console.Write(std::string(1, static_cast<char>(answer)));
  console.WriteLine();
  if (answer == 'J' || answer == 'j') return false;
  console.Write(name);
  console.WriteLine(texts::kOpenedForAppend);
  return true;
}

}  // namespace

bool AskDaughterFile(Platform& platform, FileNames& names, OutputChannels& outputs,
                     BatchStore& store) {
  Console& console = platform.console;
  const std::vector<std::string>& arguments = platform.arguments;
  outputs.append_mode = false;
  std::string name = arguments.size() < 2 ? std::string() : ProgramFileName(arguments[1]);

  bool box_shown = false;
  for (;;) {
    if (name.empty()) {
      if (!box_shown) ShowDaughterBox(console);
      box_shown = true;
      std::optional<std::string> typed =
          AskName(console, platform.keyboard, texts::kDaughterPrompt, texts::kDaughterMissing);
      if (!typed) {
        store.CloseMother();
        return false;
      }
      name = std::move(*typed);
    }
    if (name.starts_with("PRN")) {
      const PrinterOptions options = ParsePrinterOptions(name);
      name = options.daughter_name;
      outputs.page_length = options.page_length;
      outputs.stop_at_page_end = options.stop_at_page_end;
    }
    // Copies into the capture being read would overwrite or cut it, so the
    // mother file itself, however its name is spelled, is refused. A
    // capture from standard input is a file only when a file was
    // redirected there.
    const bool is_mother = names.mother_on_standard_input ? SameFileAsStandardInput(name)
                                                          : SameFile(name, names.mother_name);
    if (!IsPrinter(name) && is_mother) {
      console.WriteLine(texts::kDaughterIsMother);
      name.clear();
      continue;
    }
    break;
  }
  names.daughter_name = name;
  outputs.daughter_is_printer = IsPrinter(name);
  outputs.daughter_charset = platform.daughter_charset;

  const bool exists = !outputs.daughter_is_printer && FileExists(name);
  if (exists) outputs.append_mode = AskAppend(console, platform.keyboard, name);

  if (outputs.daughter_is_printer) {
    outputs.daughter_file = platform.open_printer();
  } else if (outputs.append_mode) {
    outputs.daughter_file = DiskFile::OpenForAppend(name);
  } else if (exists) {
    // The old file keeps its content until the first copy replaces it.
    outputs.daughter_file = DiskFile::OpenForOverwrite(name);
  } else {
    std::unique_ptr<DiskFile> file = DiskFile::Create(name);
    // Only a file this open made is the run's own to remove at the end.
    outputs.daughter_created = file->created();
    outputs.daughter_file = std::move(file);
  }
  if (!outputs.daughter_is_printer && platform.wrap_daughter_file) {
    outputs.daughter_file = platform.wrap_daughter_file(std::move(outputs.daughter_file));
  }
  console.Write(texts::kDaughterEcho);
  console.WriteLine(name);

  if (outputs.daughter_is_printer) {
    console.Write(texts::kPageLengthBefore);
    console.Write(std::to_string(outputs.page_length));
    console.WriteLine(texts::kPageLengthAfter);
    if (outputs.stop_at_page_end) console.WriteLine(texts::kStopAtPageEnd);
  } else {
    outputs.printer_file = platform.open_printer();
  }
  return true;
}

}  // namespace travik
