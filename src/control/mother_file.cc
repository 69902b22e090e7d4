#include <string>

#include "control/control_texts.h"
#include "control/file_selection.h"
#include "control/run_end.h"
#include "platform/files/files.h"

namespace travik {

namespace {

/// Asks for the mother file's name until one is given; a cancelled prompt
/// ends the run.
std::string MotherPrompt(Console& console, Keyboard& keyboard) {
  std::string name;
  do {
    name = ReadField(console, keyboard, 1, console.CursorRow(), texts::kMotherPrompt);
    if (name == "###") EndRun(0);
    if (name.empty()) console.WriteLine(texts::kMotherMissing);
    name = UpCaseStr(name);
  } while (name.empty());
  return name;
}

}  // namespace

void AskMotherFile(Platform& platform, FileNames& names, BatchStore& store) {
  Console& console = platform.console;
  const std::vector<std::string>& arguments = platform.arguments;
  names.MotherName = arguments.empty() ? std::string() : ProgramFileName(arguments[0]);
  if (names.MotherName.empty()) names.MotherName = MotherPrompt(console, platform.keyboard);

  while (!ReadableFileExists(names.MotherName)) {
    // The not-found line always goes on row 2, over whatever was there; the
    // next prompt follows on the row below it.
    console.MoveCursor(1, 2);
    console.Write("\a");
    console.Write(texts::kNotFound);
    console.Write("\"" + names.MotherName + "\". ");
    console.WriteLine();
    names.MotherName = MotherPrompt(console, platform.keyboard);
  }

  store.OpenMother(InputFile::Open(names.MotherName));
  console.Write(texts::kMotherEcho);
  console.WriteLine(names.MotherName);
}

}  // namespace travik
