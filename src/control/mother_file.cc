#include <memory>
#include <string>

#include "control/control_texts.h"
#include "control/file_selection.h"
#include "control/run_end.h"
#include "loading/post_loader.h"
#include "platform/files.h"

namespace travik {

namespace {

/// Asks for the mother file's name until one is given; a cancelled prompt
/// ends the run.
void MotherPrompt(ProgramState& s) {
  Console& console = s.platform.console;
  do {
    s.MotherName = ReadField(s, 1, console.CursorRow(), texts::kMotherPrompt);
    if (s.MotherName == "###") EndRun(0);
    if (s.MotherName.empty()) console.WriteLine(texts::kMotherMissing);
    s.MotherName = UpCaseStr(s.MotherName);
  } while (s.MotherName.empty());
}

}  // namespace

void AskMotherFile(ProgramState& s) {
  Console& console = s.platform.console;
  const std::vector<std::string>& arguments = s.platform.arguments;
  s.MotherName = arguments.empty() ? std::string() : ProgramFileName(arguments[0]);
  if (s.MotherName.empty()) MotherPrompt(s);

  while (!ReadableFileExists(s.MotherName)) {
    // The not-found line always goes on row 2, over whatever was there; the
    // next prompt follows on the row below it.
    console.MoveCursor(1, 2);
    console.Write("\a");
    console.Write(texts::kNotFound);
    console.Write("\"" + s.MotherName + "\". ");
    console.WriteLine();
    MotherPrompt(s);
  }

  s.MotherFile = std::make_unique<PostLoader>(InputFile::Open(s.MotherName), s.platform.heap);
  console.Write(texts::kMotherEcho);
  console.WriteLine(s.MotherName);
}

}  // namespace travik
