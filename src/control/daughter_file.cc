#include <string>

#include "control/control_texts.h"
#include "control/file_selection.h"
#include "control/run_end.h"
#include "platform/files.h"

namespace travik {

namespace {

bool IsPrinter(const ProgramState& s) { return s.DaughterName == "PRN"; }

void ShowDaughterBox(Console& console) {
  console.WriteLine();
  for (std::string_view line : texts::kDaughterBox) console.WriteLine(line);
  console.WriteLine();
}

/// Asks for the daughter file's name until one is given; a cancelled
/// prompt closes the mother file and ends the run.
void DaughterPrompt(ProgramState& s) {
  Console& console = s.platform.console;
  do {
    s.DaughterName = ReadField(s, 1, console.CursorRow(), texts::kDaughterPrompt);
    if (s.DaughterName == "###") {
      s.MotherFile.reset();
      EndRun(0);
    }
    if (s.DaughterName.empty()) console.WriteLine(texts::kDaughterMissing);
    s.DaughterName = UpCaseStr(s.DaughterName);
  } while (s.DaughterName.empty());
}

/// Asks whether an existing daughter file is overwritten; N makes the run
/// append to it.
void AskOverwrite(ProgramState& s) {
  Console& console = s.platform.console;
  console.Write(texts::kOverwriteBefore);
  console.Write(s.DaughterName);
  console.Write(texts::kOverwriteAfter);
  do {
    s.KeyChar = s.platform.keyboard.ReadKeyByte();
  } while (s.KeyChar != 'J' && s.KeyChar != 'N' && s.KeyChar != 'j' && s.KeyChar != 'n');
  console.Write(std::string(1, static_cast<char>(s.KeyChar)));
  console.WriteLine();
  if (s.KeyChar == 'N' || s.KeyChar == 'n') {
    console.Write(s.DaughterName);
    console.WriteLine(texts::kOpenedForAppend);
    s.AppendMode = true;
  }
}

}  // namespace

void AskDaughterFile(ProgramState& s) {
  Console& console = s.platform.console;
  const std::vector<std::string>& arguments = s.platform.arguments;
  s.AppendMode = false;
  s.DaughterName = arguments.size() < 2 ? std::string() : ProgramFileName(arguments[1]);

  bool box_shown = false;
  for (;;) {
    if (s.DaughterName.empty()) {
      if (!box_shown) ShowDaughterBox(console);
      box_shown = true;
      DaughterPrompt(s);
    }
    if (s.DaughterName.starts_with("PRN")) ParsePrinterOptions(s);
    // Copies into the capture being read would overwrite or cut it, so the
    // mother file itself, however its name is spelled, is refused.
    if (!IsPrinter(s) && SameFile(s.DaughterName, s.MotherName)) {
      console.WriteLine(texts::kDaughterIsMother);
      s.DaughterName.clear();
      continue;
    }
    break;
  }

  const bool exists = !IsPrinter(s) && FileExists(s.DaughterName);
  if (exists) AskOverwrite(s);

  if (IsPrinter(s)) {
    s.DaughterFile = s.platform.open_printer();
  } else if (s.AppendMode) {
    s.DaughterFile = DiskFile::OpenForAppend(s.DaughterName);
  } else if (exists) {
    // The old file keeps its content until the first copy replaces it.
    s.DaughterFile = DiskFile::OpenForOverwrite(s.DaughterName);
  } else {
    s.DaughterFile = DiskFile::Create(s.DaughterName);
    s.DaughterCreated = true;
  }
  console.Write(texts::kDaughterEcho);
  console.WriteLine(s.DaughterName);

  if (IsPrinter(s)) {
    console.Write(texts::kPageLengthBefore);
    console.Write(std::to_string(s.PageLength));
    console.WriteLine(texts::kPageLengthAfter);
    if (s.StopAtPageEnd) console.WriteLine(texts::kStopAtPageEnd);
  } else {
    s.PrinterFile = s.platform.open_printer();
  }
}

}  // namespace travik
