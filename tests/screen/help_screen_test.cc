#include "screen/help_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp437.h"
#include "support/headless.h"
#include "support/whole_run.h"

namespace travik {
namespace {

// The help screen as a user sees it, every row in full: five blanks of
// indent, then the text, then blanks to column 80.
const char* const kHelpScreen[25] = {
    "                    T R A V I K . E X E",
    "",
    "Detta program kan kopiera utvalda inlägg i MSG, TCL, FR eller PB",
    "från en loggfil (här kallad \"moderfil\") med inlägg från in-",
    "loggningar, till en dotterfil, som man själv namnger.",
    "",
    "Som dotterfil kan man ange \"PRN\" om man vill kopiera till",
    "printer istället. Man kan lägga till /Radantal (default = 65) och ",
    "/S för stopp vid sidslut (default = Ej stopp). T.ex: PRN/62/S.",
    "",
    "Annars kan man använda F8 för att få \"hardcopy\" av ett inlägg.",
    "",
    "Till skillnad från editorer och ordbehandlare, känner program-",
    "met igen början och slut på ett inlägg, och presenterar",
    "inläggen automatiskt ett efter ett. Framåt-  och bakåtblädd-",
    "ring av inläggen går MYCKET fort!",
    "",
    "Programmet är från början avsett för Kavrin-läsare, men kan",
    "givetvis användas av alla MSG-, TCL-, FR- och PB-användare.",
    "",
    "Namnen på moder-  och dotterfil kan lämnas som parametrar vid",
    "anrop, t.ex:  Travik C:Fil1.txt C:Fil2.txt. Om detta inte görs",
    "så efterfrågas namnen.",
    "",
    "TRYCK NÅGON TANGENT! ",
};

std::string FullRow(const char* utf8) {
  std::string row = Utf8ToCp437(utf8);
  if (!row.empty()) row.insert(0, "     ");
  row.resize(80, ' ');
  return row;
}

TEST(ShowHelpTest, ShowsEveryRowExactlyThenWaitsForOneByteAndClears) {
  HeadlessMachine m;
  TextScreen& screen = m.screen;
  // Something on screen before, so that the clear shows.
  screen.SetRowCharacters(2, "old text");
  std::string rows_seen[26];
  // The help screen is looked at while it waits for its key. An extended
  // key gives 0 there, and its scan code stays for the next reader.
  WatchedKeyboard keyboard(ExtendedKey(kF10));
  keyboard.before_read = [&](std::size_t) {
    for (int r = 1; r <= 25; ++r) rows_seen[r] = screen.RowCharacters(r);
  };

  ShowHelp(m.console, screen, keyboard);

  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(FullRow(kHelpScreen[r - 1]), rows_seen[r]) << "row " << r;
  }
  EXPECT_EQ('T', rows_seen[1][25]);  // the title's first letter in column 26
  EXPECT_EQ(1u, keyboard.remaining());
  EXPECT_EQ(kF10, keyboard.ReadKeyByte());
  for (int r = 1; r <= 25; ++r) EXPECT_EQ("", m.Row(r)) << "row " << r;
  EXPECT_EQ(1, m.console.CursorRow());
  EXPECT_EQ(1, m.console.CursorColumn());
}

}  // namespace
}  // namespace travik
