#include "screen/loading_display.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/read_wait.h"
#include "platform/machine/console.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/text_screen.h"
#include "support/row_text.h"
#include "platform/process/arena.h"
#include "platform/text/cp437.h"
#include "support/loaded_posts.h"

namespace travik {
namespace {

std::string Cp(std::string_view cp437) { return std::string(cp437); }

TEST(LoadingDisplay, WritesEachPostNumberOverTheLastAndTheMemoryNoticeBelowIt) {
  TextScreen screen;
  Console console(screen);
  LoadingDisplay display(console);
  display.LoadStarted();
  EXPECT_EQ("", RowText(screen, 1));
  EXPECT_EQ(Cp("Vänta ...   Jag kopierar inläggen till datorns minne!"_cp437), RowText(screen, 2));
  EXPECT_EQ(Cp("Inlägg nr:"_cp437), RowText(screen, 3));
  Arena heap(1u << 20);
  // Numbers that change in their last digit, in several, and in length.
  for (std::int64_t n : {1, 2, 9, 10, 11, 19, 20, 99, 100, 65536}) {
    const LoadedPosts stored(heap, {{">>> InlÃ¤gg"}}, n - 1);
    display.PostStored({.post = stored.PostAt(0), .offset = 0, .kind = "PB"});
    EXPECT_EQ(Cp("Inlägg nr: "_cp437) + std::to_string(n), RowText(screen, 3));
  }

  display.MemoryFullNotice();
  EXPECT_EQ(Cp("Moderfilen är tyvärr för stor att rymmas i sin helhet."_cp437), RowText(screen, 4));
  EXPECT_EQ(Cp("Därför avbryts nu inläsningen tillfälligt. När alla inläs-"_cp437), RowText(screen, 5));
  EXPECT_EQ(Cp("ta inlägg behandlats, rensas minnet, och de återstående"_cp437), RowText(screen, 6));
  EXPECT_EQ(Cp("inläggen läses in."_cp437), RowText(screen, 7));
  EXPECT_EQ("", RowText(screen, 8));
  EXPECT_EQ(9, console.CursorRow());
  EXPECT_EQ(1, console.CursorColumn());
}

// While the mother file keeps a read waiting, the line about Esc stands
// below the post number (or, with the number on the last row, on the empty
// row above the waiting text), and the number goes on where it was. A key
// other than Esc rings the bell; Esc blanks the line and gives the read
// up, as the end of the wait blanks it.
TEST(LoadingDisplay, ShowsTheLineAboutEscWhileAReadWaits) {
  const std::string line =
      Cp("Väntar på moderfilen ...   Tryck Esc för att se inläggen som kommit hittills!"_cp437);
  Arena heap(1u << 20);
  const LoadedPosts stored(heap, {{">>> A"}, {">>> B"}});
  for (const int start_row : {1, 24}) {
    SCOPED_TRACE("the load begins on row " + std::to_string(start_row));
    TextScreen screen;
    Console console(screen);
    console.MoveCursor(1, start_row);
    LoadingDisplay display(console);
    display.LoadStarted();
    const int number_row = start_row == 1 ? 3 : 25;
    const int line_row = start_row == 1 ? 4 : 23;
    ReadWait& wait = display.read_wait();

    wait.WaitBegins();
    EXPECT_EQ(line, RowText(screen, line_row));
    display.PostStored({.post = stored.PostAt(0), .offset = 0, .kind = "PB"});
    EXPECT_EQ(Cp("Inlägg nr: 1"_cp437), RowText(screen, number_row));
    wait.KeyDuringWait('x', 0);
    wait.KeyDuringWait(0, kF10);
    EXPECT_EQ(2, screen.TakeBells());
    EXPECT_EQ(line, RowText(screen, line_row));
    EXPECT_THROW(wait.KeyDuringWait(27, 0), ReadGivenUp);
    EXPECT_EQ("", RowText(screen, line_row));

    wait.WaitBegins();
    wait.WaitEnds();
    EXPECT_EQ("", RowText(screen, line_row));
    display.PostStored({.post = stored.PostAt(1), .offset = 0, .kind = "PB"});
    EXPECT_EQ(Cp("Inlägg nr: 2"_cp437), RowText(screen, number_row));
    EXPECT_EQ(Cp("Vänta ...   Jag kopierar inläggen till datorns minne!"_cp437),
              RowText(screen, number_row - 1));
  }
}

}  // namespace
}  // namespace travik
