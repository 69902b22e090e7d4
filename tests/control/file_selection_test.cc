/*
 * Drives the mother and daughter file prompts on a headless machine and checks the screen rows,
 * the names kept and the channels opened. Each test builds a Selection from command-line arguments
 * and a script of key bytes, hands it to AskBoth, and then inspects the same Selection. Arguments
 * answer the prompts first; the keys answer what the arguments leave open or what was refused. A
 * script that stops early is deliberate: it freezes the screen at the prompt under test, and
 * AskBoth then reports "keys ran out".
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "control/batch_store.h"
#include "control/file_names.h"
#include "control/file_selection.h"
#include "support/whole_run.h"
#include "platform/machine/keyboard.h"
#include "output/output_channels.h"
#include "platform/process/termination.h"

namespace travik {
namespace {

/// File selection on a headless machine, with the parts of a run that it
/// fills.
struct Selection {
  Selection(std::vector<std::string> arguments, std::string_view keys)
      : machine(std::move(arguments), keys) {}
  HeadlessMachine machine;
  FileNames names;
  // Built on the heap inside machine, so machine must stay declared above it: members are
  // initialised in declaration order and destroyed in reverse.
  BatchStore store{machine.heap};
  OutputChannels outputs;
};

/// Runs AskMotherFile and AskDaughterFile as start-up does; "end" when the
/// run was ended (cancel), "keys ran out" when the script ran out.
std::string AskBoth(Selection& m) {
  try {
    // The || stops at the first false, so a cancel at the mother prompt means the daughter prompt
    // is never reached.
    if (!AskMotherFile(m.machine.platform, m.names, m.store) ||
        !AskDaughterFile(m.machine.platform, m.names, m.outputs, m.store)) {
      return "end 0";
    }
    return "asked";
  } catch (const TerminationRequest&) {
    // The exception ends the asking but not the Selection, which the caller owns, so the screen
    // and names can still be checked afterwards.
    return "keys ran out";
  }
}

class FileSelection : public ::testing::Test {
 protected:
  FileSelection() { dir.Write("mother.log", ">>> ett\r\n"); }
  // Gives the name in the form the program holds it. Compare it directly with the names fields,
  // but pass it through Cp437ToUtf8 before comparing it with a screen row.
  std::string Mother() const { return ProgramName(dir.File("mother.log")); }
  std::string Daughter(std::string_view name = "daughter.txt") const {
    return ProgramName(dir.File(name));
  }

  TempDir dir;
};

TEST_F(FileSelection, ScreenAfterTheMotherPrompt) {
  // The script holds the mother name and nothing for the daughter, so the run stops with the box
  // drawn and the second prompt waiting.
  Selection m({}, Typed(dir.File("mother.log")));
  EXPECT_EQ("keys ran out", AskBoth(m));
  EXPECT_EQ("Moderfil   = " + Cp437ToUtf8(Mother()), m.machine.Row(1)) << m.machine.Dump();
  EXPECT_EQ("", m.machine.Row(2));
  EXPECT_EQ("┌─────────────────────────────────────────────────────────┐", m.machine.Row(3));
  EXPECT_EQ("│ För printerutskrift, skall du som dotterfil ange PRN.   │", m.machine.Row(4));
  EXPECT_EQ("│ Ev. tillägg /60 betyder 60 rader/sida, t.ex. PRN/60 (de-│", m.machine.Row(5));
  EXPECT_EQ("│ fault är 65). Ytterligare tillägg /S anger att printern │", m.machine.Row(6));
  EXPECT_EQ("│ skall stanna för pappersbyte vid sidslut t.ex. PRN/62/S │", m.machine.Row(7));
  EXPECT_EQ("│                                                         │", m.machine.Row(8));
  EXPECT_EQ("│ Kopiering till fil: ange (ev. path +) filnamnet!        │", m.machine.Row(9));
  EXPECT_EQ("└─────────────────────────────────────────────────────────┘", m.machine.Row(10));
  EXPECT_EQ("", m.machine.Row(11));
  EXPECT_EQ("Ange dotterfil:", m.machine.Row(12));
  // The label fills columns 1 to 15 and the cursor waits in column 19, which leaves three blank
  // columns before the answer.
  EXPECT_EQ(19, m.machine.console.CursorColumn());
  EXPECT_EQ(12, m.machine.console.CursorRow());
}

TEST_F(FileSelection, EmptyMotherNameIsAskedAgain) {
  // The leading Enter answers the prompt with nothing. The complaint then takes row 1 and the
  // repeated prompt moves to row 2.
  Selection m({}, "\r" + Typed(dir.File("mother.log")));
  EXPECT_EQ("keys ran out", AskBoth(m));
  EXPECT_EQ("Moderfil måste anges!", m.machine.Row(1));
  EXPECT_EQ("Moderfil   = " + Cp437ToUtf8(Mother()), m.machine.Row(2));
  EXPECT_EQ(Mother(), m.names.mother_name);
}

TEST_F(FileSelection, MissingMotherFileRingsAndSaysSoOnRowTwo) {
  Selection m({"nosuch.log", ""}, "");
  // Text already standing on row 2 must give way to the message.
  m.machine.screen.SetRowCharacters(2, "help text left over");
  EXPECT_EQ("keys ran out", AskBoth(m));
  EXPECT_EQ(1, m.machine.screen.TakeBells());
  EXPECT_EQ("Hittar inte \"NOSUCH.LOG\".", m.machine.Row(2)) << m.machine.Dump();
  EXPECT_EQ("Ange moderfil:", m.machine.Row(3));

  // Asked again as often as needed: the line stays on row 2, the prompt on
  // the row below it.
  Selection again({"nosuch.log"}, "other.log\r" + Typed(dir.File("mother.log")));
  EXPECT_EQ("keys ran out", AskBoth(again));
  // One bell for each missing name: nosuch.log from the command line, then other.log from the
  // keys.
  EXPECT_EQ(2, again.machine.screen.TakeBells());
  EXPECT_EQ("Hittar inte \"OTHER.LOG\".", again.machine.Row(2)) << again.machine.Dump();
  EXPECT_EQ("Moderfil   = " + Cp437ToUtf8(Mother()), again.machine.Row(3));
}

TEST_F(FileSelection, MotherNameFromTheCommandLineIsUpperCasedAndWhole) {
  // 45 characters is longer than the 40 that the typed spellings further down keep within, so a
  // name cut to that length would show up here.
  Selection m({std::string(45, 'x')}, "");
  EXPECT_EQ("keys ran out", AskBoth(m));
  EXPECT_EQ("Hittar inte \"" + std::string(45, 'X') + "\".", m.machine.Row(2));
}

// A folder opens for reading, but it is no capture.
TEST_F(FileSelection, FolderAsMotherIsNotFound) {
  Selection folder({dir.path()}, "");
  EXPECT_EQ("keys ran out", AskBoth(folder));
  EXPECT_EQ("Hittar inte \"" + ProgramName(dir.path()) + "\".", folder.machine.Row(2));
}

TEST_F(FileSelection, CancelAtEitherPromptEndsTheRun) {
  // Both entries have to be std::string, since a braced list in a range-for needs one common
  // element type.
  for (const std::string& cancel : {std::string("\x1B"), ExtendedKey(kF1)}) {
    Selection mother({}, cancel);
    EXPECT_EQ("end 0", AskBoth(mother));

    // The mother name comes from the command line, so the cancel key goes to the daughter prompt.
    Selection daughter({dir.File("mother.log")}, cancel);
    EXPECT_EQ("end 0", AskBoth(daughter));
    EXPECT_FALSE(daughter.outputs.daughter_file);
    // A cancel must come before any channel is opened, the printer included.
    EXPECT_EQ(0, daughter.machine.printers_opened);
  }
}

// Only Esc and F1 cancel: "###" typed is a name like any other, looked
// for as the mother file and opened as the daughter file.
TEST_F(FileSelection, HashesTypedAtAPromptAreAName) {
  Selection mother({}, "###\r");
  EXPECT_EQ("keys ran out", AskBoth(mother));
  EXPECT_EQ("Hittar inte \"###\".", mother.machine.Row(2)) << mother.machine.Dump();

  Selection daughter({dir.File("mother.log")}, Typed(dir.File("###")));
  EXPECT_EQ("asked", AskBoth(daughter));
  EXPECT_TRUE(daughter.names.daughter_name.ends_with("/###")) << daughter.names.daughter_name;
  EXPECT_TRUE(daughter.outputs.daughter_file);
}

TEST_F(FileSelection, EmptyDaughterNameIsAskedAgainWithoutTheBox) {
  // Enter alone leaves the complaint on row 12, where the first daughter prompt stood, and the new
  // prompt follows directly on row 13. A box drawn again would push it further down.
  Selection m({dir.File("mother.log")}, "\r" + Typed(dir.File("daughter.txt")));
  EXPECT_EQ("asked", AskBoth(m));
  EXPECT_EQ("Dotterfil måste anges", m.machine.Row(12)) << m.machine.Dump();
  EXPECT_EQ("Dotterfil   = " + Cp437ToUtf8(Daughter()), m.machine.Row(13));
  EXPECT_EQ(Daughter(), m.names.daughter_name);
  // A box-drawing character takes three bytes in UTF-8, so substr(0, 3) picks out just the corner.
  EXPECT_EQ("┌", m.machine.Row(3).substr(0, 3));
  EXPECT_EQ("", m.machine.Row(14));
}

TEST_F(FileSelection, NewDaughterFileIsCreatedAndThePrinterOpened) {
  // With both names given as arguments no box is drawn, and the two result lines follow each other
  // on rows 1 and 2.
  Selection m({dir.File("mother.log"), dir.File("new.txt")}, "");
  EXPECT_EQ("asked", AskBoth(m));
  EXPECT_EQ("Moderfil   = " + Cp437ToUtf8(Mother()), m.machine.Row(1));
  EXPECT_EQ("Dotterfil   = " + Cp437ToUtf8(Daughter("new.txt")), m.machine.Row(2));
  EXPECT_EQ("", m.machine.Row(3));
  // A new file takes the name as the program holds it.
  EXPECT_TRUE(dir.Exists("NEW.TXT"));
  // The printer is opened once even though the daughter is an ordinary file.
  EXPECT_EQ(1, m.machine.printers_opened);
}

TEST_F(FileSelection, ExistingDaughterFileOverwrittenOrAppended) {
  struct Case {
    std::string keys;
    bool append;
    std::string content;
  };
  // J overwrites and N appends, in either case. Other keys are passed over until one of these
  // comes, and that includes Esc, which cancels at the name prompts but not at this question.
  const Case cases[] = {
      {"J", false, "new\r\n"},
      {"xyz\x1Bj", false, "new\r\n"},
      {"n", true, "old\r\nnew\r\n"},
      {"?N", true, "old\r\nnew\r\n"},
  };
  for (const Case& c : cases) {
    // Written afresh each round, because the round before has changed the content.
    dir.Write("old.txt", "old\r\n");
    Selection m({dir.File("mother.log"), dir.File("old.txt")}, c.keys);
    EXPECT_EQ("asked", AskBoth(m));
    const std::string name = Cp437ToUtf8(Daughter("old.txt"));
    // The last key is the one accepted, and it is echoed as typed: "?N" leaves N after the
    // question.
    const std::string key(1, c.keys.back());
    EXPECT_EQ("Skall gamla filen " + name + " skrivas över (J/N)? " + key, m.machine.Row(2))
        << m.machine.Dump();
    // Appending adds a notice on row 3 and moves the daughter line to row 4; overwriting leaves
    // the daughter line on row 3.
    int row = 3;
    if (c.append) {
      EXPECT_EQ(name + " öppnas som appendfil!", m.machine.Row(row++));
    }
    EXPECT_EQ("Dotterfil   = " + name, m.machine.Row(row));
    // Either way the old content stays until something is written.
    EXPECT_EQ("old\r\n", dir.Read("old.txt"));
    m.outputs.daughter_file->Write("new\r\n");
    // Closed before the file is read back, so that the comparison sees the finished content.
    m.outputs.daughter_file->Close();
    EXPECT_EQ(c.content, dir.Read("old.txt")) << c.keys;
  }
}

TEST_F(FileSelection, PrinterAsDaughter) {
  Selection plain({dir.File("mother.log"), "prn"}, "");
  EXPECT_EQ("asked", AskBoth(plain));
  EXPECT_EQ("Dotterfil   = PRN", plain.machine.Row(2));
  EXPECT_EQ("Sidlängd = 65 rader/sida", plain.machine.Row(3));
  EXPECT_EQ("", plain.machine.Row(4));
  EXPECT_EQ(1, plain.machine.printers_opened);
  plain.outputs.daughter_file->Write("kopia\r\n");
  EXPECT_EQ("kopia\r\n", plain.machine.printed);
  // Here the printer is itself the daughter: the single printer opened sits in daughter_file, and
  // printer_file stays empty.
  EXPECT_FALSE(plain.outputs.printer_file);

  // Typed rather than given as an argument, so the result lines start on row 12, below the box.
  // The page length is shown with its sign, and a small s works as /S.
  Selection options({dir.File("mother.log")}, "prn/-7/s\r");
  EXPECT_EQ("asked", AskBoth(options));
  EXPECT_EQ("Dotterfil   = PRN", options.machine.Row(12)) << options.machine.Dump();
  EXPECT_EQ("Sidlängd = -7 rader/sida", options.machine.Row(13));
  EXPECT_EQ("Stopp görs vid varje sidbyte!", options.machine.Row(14));
}

// PRN means the printer when it stands alone or a slash follows it; any other character after it
// makes the whole a file name.
TEST_F(FileSelection, NamesBeginningWithPrnAreFilesWithoutASlash) {
  // Bare names are relative to the working folder.
  const std::filesystem::path before = std::filesystem::current_path();
  // The working folder belongs to the whole process. Both runs therefore happen before it is set
  // back, and their results are kept in strings to be checked afterwards.
  std::filesystem::current_path(dir.path());
  dir.Write("PRN:", "old");
  Selection m({"mother.log", "prn:"}, "j");
  const std::string asked = AskBoth(m);
  Selection fresh({"mother.log", "prnx"}, "");
  const std::string asked_fresh = AskBoth(fresh);
  std::filesystem::current_path(before);

  EXPECT_EQ("asked", asked);
  EXPECT_EQ("PRN:", m.names.daughter_name);
  EXPECT_EQ("Skall gamla filen PRN: skrivas över (J/N)? j", m.machine.Row(2));
  EXPECT_EQ(1, m.machine.printers_opened);
  // The working folder has changed back by now, yet the text must land in the temporary folder:
  // the daughter stays tied to the file chosen when it was asked for.
  m.outputs.daughter_file->Write("ny\r\n");
  m.outputs.daughter_file->Close();
  EXPECT_EQ("ny\r\n", dir.Read("PRN:"));
  EXPECT_EQ("asked", asked_fresh);
  EXPECT_EQ("Dotterfil   = PRNX", fresh.machine.Row(2));
  EXPECT_TRUE(dir.Exists("PRNX"));
  EXPECT_EQ(1, fresh.machine.printers_opened);
}

// The mother file as the daughter would be truncated or appended to while
// it is read, so every spelling of it is refused and the name asked again.
TEST_F(FileSelection, MotherFileIsRefusedAsDaughter) {
  // Short names, so that every spelling stays within 40 characters.
  dir.Write("m.log", ">>> ett\r\n");
  // Has to exist for the spelling with sub/.. to lead back to m.log.
  std::filesystem::create_directory(dir.File("sub"));
  std::filesystem::create_symlink(dir.File("m.log"), dir.File("link.log"));
  // A hard link has a path of its own that resolves to nothing else, so comparing paths cannot
  // reveal it; the files themselves must be compared.
  std::filesystem::create_hard_link(dir.File("m.log"), dir.File("hard.log"));
  const std::string spellings[] = {
      dir.File("m.log"),
      dir.File("M.LOG"),
      dir.path() + "/./m.log",
      dir.path() + "/sub/../m.log",
      dir.path() + "//m.log",
      "c:" + dir.File("m.log"),
      dir.File("link.log"),
      dir.File("hard.log"),
  };
  int n = 0;
  for (const std::string& spelling : spellings) {
    // A new name each round, d1.txt to d8.txt. A reused one would already exist and bring up the
    // overwrite question, for which the script has no key.
    const std::string daughter = "d" + std::to_string(++n) + ".txt";
    Selection m({dir.File("m.log")}, Typed(spelling) + Typed(dir.File(daughter)));
    EXPECT_EQ("asked", AskBoth(m)) << spelling;
    EXPECT_EQ("Dotterfilen får inte vara moderfilen!", m.machine.Row(12)) << m.machine.Dump();
    EXPECT_EQ("Dotterfil   = " + Cp437ToUtf8(Daughter(daughter)), m.machine.Row(13));
    EXPECT_EQ(">>> ett\r\n", dir.Read("m.log"));
  }
}

TEST_F(FileSelection, MotherFileAsDaughterOnTheCommandLineShowsTheBoxAndPrompt) {
  Selection m({dir.File("mother.log"), dir.File("Mother.Log")}, Typed("prn"));
  EXPECT_EQ("asked", AskBoth(m));
  EXPECT_EQ("Moderfil   = " + Cp437ToUtf8(Mother()), m.machine.Row(1)) << m.machine.Dump();
  EXPECT_EQ("Dotterfilen får inte vara moderfilen!", m.machine.Row(2));
  EXPECT_EQ("", m.machine.Row(3));
  // The refusal on row 2 pushes everything one row down: the box covers rows 4 to 11 instead of 3
  // to 10, and the answer lands on row 13 instead of 12.
  EXPECT_EQ("┌", m.machine.Row(4).substr(0, 3));
  EXPECT_EQ("└", m.machine.Row(11).substr(0, 3));
  EXPECT_EQ("Dotterfil   = PRN", m.machine.Row(13));
  EXPECT_EQ("Sidlängd = 65 rader/sida", m.machine.Row(14));
  EXPECT_EQ(">>> ett\r\n", dir.Read("mother.log"));
}

TEST_F(FileSelection, OtherFileInTheSameFolderIsNoMother) {
  // The content is the same as in mother.log, so the test also shows that equal content does not
  // make a file the mother.
  dir.Write("other.log", ">>> ett\r\n");
  Selection m({dir.File("mother.log"), dir.File("other.log")}, "n");
  EXPECT_EQ("asked", AskBoth(m));
  m.outputs.daughter_file->Write("ny\r\n");
  m.outputs.daughter_file->Close();
  EXPECT_EQ(">>> ett\r\nny\r\n", dir.Read("other.log"));
}

TEST(ProgramFileName, UpperCasedAndWhole) {
  EXPECT_EQ("C:\\LOG.TXT", ProgramFileName("c:\\log.txt"));
  // 300 characters must come back uncut, and in the line above the colon and backslash pass
  // through unchanged.
  EXPECT_EQ(std::string(300, 'X'), ProgramFileName(std::string(300, 'x')));
}

}  // namespace
}  // namespace travik
